#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

#include "costs/centro_custo.h"

namespace fb { class Attachment; class Transaction; class Statement; }

namespace costs {

// The cost centres in one transaction of the accounting database: the checks before a write,
// the writes, and the checks a posting line makes on its centre. The caller owns the
// transaction and commits (or rolls back) it.
class CentrosDeCusto {
public:
    CentrosDeCusto(fb::Attachment& contabil, fb::Transaction& tx, int usuario);
    ~CentrosDeCusto();

    std::optional<CentroCusto> porNumero(int numero);
    bool usadoEmLancamentos(int numero);

    // Before every post: the centre's own rules and, for a new centre with a number of its
    // own, a number not yet taken. Throws RegraViolada.
    void confereAntesDeGravar(CentroCusto& centro, bool inclusao);
    // Insert after the checks; returns the number kept or assigned by the server.
    int inclui(CentroCusto centro);
    void altera(CentroCusto centro);
    // Delete, refused while posting lines carry the centre; its payroll mapping rows go too.
    void exclui(int numero);

    // A line of a posting dated `data` is given the centre: nullopt when allowed, else the
    // message ("Centro de Custo não Cadastrado", or the minimum-date refusal).
    std::optional<QString> recusaParaLancamento(int numero, const QDate& data);
    // A line carrying the centre is changed or deleted in a posting dated `data`.
    std::optional<QString> recusaParaAlteracao(int numero, const QDate& data);

    // The cost centre of a finance department: the centre whose CCUSTOFIN is that department
    // (the lowest number when several are), else `padrao`.
    int centroDoDepartamento(int departamento, int padrao);

private:
    fb::Statement& preparado(std::unique_ptr<fb::Statement>& slot, const char* sql);

    fb::Attachment& att_;
    fb::Transaction& tx_;
    int usuario_;
    std::unique_ptr<fb::Statement> porNumero_, insere_, usado_;
};

}  // namespace costs
