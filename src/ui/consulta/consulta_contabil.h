#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "ui/consulta/descritor_consulta.h"

class QWidget;

namespace ui { struct ContextoJanela; }

namespace ui::consulta {

// The search of the accounting tables: the caller picks a mode by the Show… call, which
// answers the modal result (1 = "&Ok"), then reads the result of that mode.
class TConsultaContabil {
public:
    TConsultaContabil(const ContextoJanela& contexto, QWidget* pai);

    // Optional before showing: the text the list opens searched by, and the row to stand on.
    QString textoInicial;
    QVariant posicao;

    int ShowModalParts();   // "Contas"
    int ShowResumido();     // "Resumido"
    int ShowHistorico();    // "Historico"
    int ShowCentroCusto();  // "CENTROCUSTO"
    int ShowREFERENCIAL();  // "REFERENCIAL"

    const QString& Modo() const { return modo_; }
    QString Contas() const { return resultado_.toString().trimmed(); }  // account code (digits)
    int Resumido() const { return resultado_.toInt(); }
    int Historico() const { return resultado_.toInt(); }
    int CCusto() const { return resultado_.toInt(); }
    QString Referencial() const { return resultado_.toString().trimmed(); }

private:
    int mostra(const DescritorConsulta& descritor);

    const ContextoJanela& contexto_;
    QWidget* pai_;
    QString modo_;
    QVariant resultado_;
};

}  // namespace ui::consulta
