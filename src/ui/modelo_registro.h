#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

#include "data/common/mostra_auditoria.h"
#include "data/common/navegar.h"
#include "data/session/registro.h"

namespace fb { class Attachment; }
namespace data { class Dados; }

namespace ui {

// What a single-record editing window edits: one table with an integer key fed by a
// generator, the columns the window shows (each bound to the widget "w_" + column), and
// the audit columns of the table.
struct DefinicaoRegistro {
    QString tabela;
    QString chave;
    QString gerador;
    QStringList campos;  // edited columns, without the key
    // Audit columns, stamped on insert and on change; empty when the table's triggers stamp them.
    QString usuarioInclusao = QStringLiteral("USER1");
    QString dataInclusao = QStringLiteral("DATA1");
    QString usuarioAlteracao = QStringLiteral("USER2");
    QString dataAlteracao = QStringLiteral("DATA2");
};

// A change of a row that is no longer in the table ("Registro não encontrado").
class RegistroNaoEncontrado : public std::runtime_error {
public:
    RegistroNaoEncontrado();
};

// The one row an editing window shows, read from and written to the database at once: every
// insert, change or delete is committed by itself and the row read back (commit-and-return).
class ModeloRegistro {
public:
    ModeloRegistro(DefinicaoRegistro definicao, fb::Attachment& banco, const data::Dados& dados);

    const DefinicaoRegistro& definicao() const { return definicao_; }
    fb::Attachment& banco() const { return banco_; }
    // The row on screen; empty when the table has none.
    const data::Registro& atual() const { return atual_; }
    bool temRegistro() const { return !atual_.vazio(); }
    std::optional<qint64> chaveAtual() const { return atual_.inteiro(definicao_.chave); }

    // Opens on the row with the highest key not above the generator's value.
    void abre();
    // Moves first/previous/next/last; returns the warning to show ("" when none).
    QString navega(data::Direcao direcao);
    // Moves to the row with that key; false (and no move) when there is none.
    bool vaiPara(qint64 chave);
    // Reads the row on screen again.
    void recarrega();

    // The provisional key of a new row: the generator's value plus one (the server assigns
    // the real one on insert).
    qint64 chaveProvisoria() const;
    // Inserts the edited columns (key left to the server, creator stamped), commits and
    // shows the stored row.
    void inclui(const data::Registro& campos);
    // Updates the row on screen with the edited columns (changer stamped), commits and
    // shows the stored row. Raises RegistroNaoEncontrado when the row was deleted meanwhile.
    void altera(const data::Registro& campos);
    // Deletes the row on screen and commits; shows the previous row (or the next one, or
    // nothing when the table is left empty). False when there was no row to delete.
    bool exclui();
    // The same with the window's own delete of the row with that key.
    bool exclui(const std::function<bool(qint64 chave)>& apaga);

    // The audit columns of the row on screen, as MostraAuditoria takes them.
    data::DadosAuditoria auditoria() const;

private:
    void mostra(std::optional<qint64> chave);

    DefinicaoRegistro definicao_;
    fb::Attachment& banco_;
    const data::Dados& dados_;
    data::Registro atual_;
};

}  // namespace ui
