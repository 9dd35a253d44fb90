#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "data/mascara_contabil.h"
#include "ledger/conta_plano.h"

namespace fb { class Attachment; class Transaction; class Statement; }

namespace ledger {

// What happens when the user leaves the code field of a new account.
struct SaidaDoCodigo {
    enum class Acao { Nada, Erro, PerguntaSubConta };
    Acao acao = Acao::Nada;
    QString mensagem;  // the error, or the question to ask (OK/Cancel)
    QString pai;       // the grouping account found, for propoeSubConta on OK
};

// The code proposed for a sub-account, or (when the level is full) the reason there is none.
// Codes whose length is not a level boundary get neither.
struct PropostaSubConta {
    std::optional<QString> contas;
    QString aviso;
};

// The referential-code check of an account.
struct ConferenciaReferencial {
    enum class Resultado { Ok, Erro, Aviso };
    Resultado resultado = Resultado::Ok;
    QString mensagem;
    QString descricao;  // becomes the hint of the referential field
};

// The chart of accounts in one transaction of the accounting database: the checks the
// window, its grid and the import all run before writing, and the writes themselves. The
// caller owns the transaction and commits (or rolls back) it.
class PlanoDeContas {
public:
    PlanoDeContas(fb::Attachment& contabil, fb::Transaction& tx, data::MascaraContabil mascara, int usuario);
    ~PlanoDeContas();

    const data::MascaraContabil& mascara() const { return mascara_; }

    std::optional<ContaPlano> porContas(const QString& contas);
    std::optional<ContaPlano> porCodigoContabil(int codigoContabil);
    bool temLancamentos(int codigoContabil);

    // Leaving the code field while inserting: an existing analytic code is an error; an
    // existing grouping code asks whether to register a sub-account of it.
    SaidaDoCodigo aoSairDoCodigo(const QString& contas);
    // The next free child code under `pai` (asked for after OK on the question).
    PropostaSubConta propoeSubConta(const QString& pai);
    ConferenciaReferencial confereReferencial(const QString& codigo, const QDate& hoje = QDate::currentDate());

    // The checks before every post, insert or edit (grid included): the account's own rules,
    // no other account with the same code, no reduced code taken twice, and "N" in
    // Permite Lançamentos refused (set back to "S") while the account has posting lines.
    // Throws RegraViolada; normalises `conta` on success.
    void confereAntesDeGravar(ContaPlano& conta, bool inclusao);

    // Insert after the checks; returns the reduced code the server kept or assigned.
    int inclui(ContaPlano conta);
    // Update after the checks (the reduced code identifies the row).
    void altera(ContaPlano conta);
    // Delete, refused while posting lines use the account.
    void exclui(int codigoContabil);

    // The listing's maintenance action over the given accounts (the listing's rows from the
    // current one on): TIPO from the code's length and the old final date on accounts with a
    // referential code. Each account passes the checks of a post; one that is refused is
    // skipped and named in `recusadas` ("11101: message").
    struct ResultadoManutencao {
        int alteradas = 0;
        QStringList recusadas;
    };
    ResultadoManutencao aplicaManutencao(const QList<int>& codigosContabeis);

private:
    fb::Statement& preparado(std::unique_ptr<fb::Statement>& slot, const char* sql);
    std::optional<ContaPlano> leConta(fb::Statement& st);

    fb::Attachment& att_;
    fb::Transaction& tx_;
    data::MascaraContabil mascara_;
    int usuario_;
    std::unique_ptr<fb::Statement> porContas_, porCodigo_, lancamentos_, insere_, altera_, ramo_;
};

}  // namespace ledger
