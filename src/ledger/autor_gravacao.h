#pragma once

#include <QString>

#include "data/session/direito_acesso.h"

namespace data { class Dados; }

namespace ledger {

// The posting module's name in the catalogue and the rights table (its menu caption).
inline const QString kModuloLancamentos = QStringLiteral("Lançamentos");

// Who writes postings, and under which rights row. Every write of postings (the writer, the
// entry window's changes) names its author and is refused when the row does not allow it,
// whatever window or command asks for it.
//
// The row is the one of the module the write comes from, the same row that let the user open
// that module: "Lançamentos" for the entry window and the review listing, the import's own
// row for an import ("Importar Planilha Excel"...). A user whose grants cover only an import
// can import without being given the entry window, and nobody writes with a row that lacks
// the right: a module the user holds no row for allows nothing. User 1, the administrator,
// may do everything.
class AutorGravacao {
public:
    // Nobody: every write is refused.
    AutorGravacao() = default;
    // `usuario` under `direitos`, the row the rights check gave the calling module.
    AutorGravacao(int usuario, data::DireitoAcesso direitos);
    // The session's user under the session's row for `modulo` (the menu caption without "&").
    static AutorGravacao daSessao(const data::Dados& dados, const QString& modulo);

    int usuario() const { return usuario_; }
    const data::DireitoAcesso& direitos() const { return direitos_; }
    bool administrador() const { return usuario_ == 1; }
    bool podeIncluir() const { return administrador() || direitos_.podeIncluir(); }
    bool podeAlterar() const { return administrador() || direitos_.podeAlterar(); }
    bool podeExcluir() const { return administrador() || direitos_.podeExcluir(); }

    // LancamentoRecusado ("Usuário sem permissão para incluir lançamentos em "<module>".")
    // unless the row allows it.
    void exigeInclusao() const;
    void exigeAlteracao() const;
    void exigeExclusao() const;

private:
    int usuario_ = 0;
    data::DireitoAcesso direitos_;
};

}  // namespace ledger
