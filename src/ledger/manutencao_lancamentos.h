#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ledger/autor_gravacao.h"
#include "ledger/edicao_lancamento.h"
#include "ledger/filtro_lancamentos.h"
#include "data/session/direito_acesso.h"

namespace fb { class Attachment; }

namespace ledger {

// Who runs the bulk actions of the review listing and with which rights in the module.
struct ContextoManutencao {
    int usuario = 0;
    bool administrador = false;
    data::DireitoAcesso direitos;
    // The company's lock date, for the rounding pass that runs with the posting checks.
    std::optional<QDate> travaContabil;
    // Where the finance links of deleted postings are released (none: nothing to release).
    fb::Attachment* financeiro = nullptr;

    // The user as the author of posting writes, under the module's row (everything for the
    // administrator).
    ledger::AutorGravacao autor() const {
        return {usuario, administrador ? data::DireitoAcesso::total(usuario, direitos.programa) : direitos};
    }
    bool podeExcluir() const { return administrador || direitos.podeExcluir(); }
    bool podeAlterar() const { return administrador || direitos.podeAlterar(); }
    bool podeIncluir() const { return administrador || direitos.podeIncluir(); }
};

// What a pass over many rows did: how many rows it changed and the message that stopped it
// or that the user must see (finance links that could not be released), if any.
struct ResultadoPassada {
    int alterados = 0;
    std::vector<QString> avisos;
    std::optional<QString> erro;
};

// The bulk maintenance of the posting review listing. Each action checks the module's rights
// first (LancamentoRecusado with the message). "Excluir Tudo" is all or nothing; the other
// passes go row by row with a commit after each row, so an interruption leaves what was done
// in place. The listing's own deletions and the account replacement make neither the
// lock-date nor the cost-centre checks of the entry page.
class ManutencaoLancamentos {
public:
    ManutencaoLancamentos(fb::Attachment& contabil, ContextoManutencao contexto);

    // "Excluir Lançamento": deletes the whole posting, then releases its finance links.
    // Returns the warning to show when a link could not be released (the posting is deleted).
    std::optional<QString> excluiLancamento(int numero);
    // "Excluir Tudo": every posting listed by the filter, in one transaction, then their
    // finance links. `continuar` (called before each posting with the count so far) may stop
    // it; a stop or a database error leaves every posting in place (alterados 0, erro says
    // why).
    ResultadoPassada excluiTudo(const ledger::FiltroLancamentos& filtro,
                                const std::function<bool(int)>& continuar = {});
    // "Mudar Codigo": every listed line on account `de` goes to account `para`, which must
    // exist and accept postings. Returns the lines changed.
    int mudaCodigo(const ledger::FiltroLancamentos& filtro, int de, int para);

    // Rounding maintenance of the listed postings: every line of each listed posting gets
    // its amount rounded to cents. With the posting checks each changed line is posted as
    // the entry page posts it (lock date, accounts and centres in force; a refusal stops the
    // pass); without them, one transaction and one commit at the end.
    ResultadoPassada arredondaListados(const ledger::FiltroLancamentos& filtro, bool comVerificacoes);
    // Every line of LANCACONTABIL2 whose amount is not in cents is stored rounded, one commit
    // per line; `progresso(sequencia, alterados)` is called every `cada` changed lines.
    ResultadoPassada arredondaTodasAsLinhas(const std::function<void(int, int)>& progresso = {}, int cada = 300);

    // The consistency check: the listed postings in which an account is both debited and
    // credited.
    std::vector<int> lancamentosInconsistentes(const ledger::FiltroLancamentos& filtro);

    static QString semPermissao(const QString& acao);
    static inline const QString kExclusaoInterrompida =
        QStringLiteral("Exclusão interrompida: nenhum lançamento foi excluído.");

private:
    std::vector<int> numerosListados(const ledger::FiltroLancamentos& filtro);
    fb::Attachment& att_;
    ContextoManutencao ctx_;
};

}  // namespace ledger
