#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace sped {

// One field of a record as the official layout table describes it.
struct CampoLeiaute {
    QString codigo;
    enum class Tipo { Texto, Data, Inteiro, Valor } tipo = Tipo::Texto;
    bool obrigatorio = false;
    int tamanhoMaximo = -1;  // characters (digits for amounts); -1: free
    QList<int> tamanhos;     // exact sizes allowed ("CPF (11) CNPJ(14)"); empty: any
    int decimais = 2;        // amounts
    QStringList valores;     // valid values; empty: any
    bool aceitaVazio = true; // with valores: whether an empty field is one of them
};

// One record type: its block, level, occurrence under its parent and fields (after REG).
struct RegistroLeiaute {
    QString codigo;
    QChar bloco;
    int nivel = 0;
    QString ocorrencia;  // "1", "0:1", "1:N", "0:N", "1:12"
    int posicao = 0;     // order in the layout
    QString pai;         // the record it hangs from; empty for the level-0 records
    std::vector<CampoLeiaute> campos;
    int maximo() const;  // largest occurrence under one parent; -1 for N
};

// The record and field tables of one published layout, read from the tables copied into the
// program (registers.csv and fields.csv, as published with the layout's manual).
class LeiauteSped {
public:
    // The ECD layout 9 (COD_VER_LC "9.00").
    static const LeiauteSped& ecd9();
    // Builds a layout from the text of the two tables.
    static LeiauteSped deTabelas(const QByteArray& registros, const QByteArray& campos);

    const RegistroLeiaute* registro(const QString& codigo) const;
    const std::vector<RegistroLeiaute>& registros() const { return registros_; }

private:
    std::vector<RegistroLeiaute> registros_;
    QHash<QString, int> indice_;
};

// The rows of a ","-separated table with "…" quoting (a doubled quote is a quote), header
// included.
std::vector<QStringList> leTabelaCsv(const QByteArray& texto);

}  // namespace sped
