/*
 * Decides whether the current user may open a module. VerificaAcesso first makes sure the module
 * is in PROGRAMASCONTABIL, registering it when needed, and takes its kind from there. The
 * administrator then gets full rights, while other users need a rights row, looked up in the
 * session first and on the server second. A module of kind "D" also needs a fingerprint that
 * identifies the same user.
 */
#include "data/session/verifica_acesso.h"

#include "data/session/leitor_digital.h"
#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/dados.h"

namespace data {

namespace {

// The module's kind, registering the module when the catalogue does not know it.
QString tipoDoPrograma(fb::Attachment& fatura, const QString& chave, int coluna, int linha, const QString& tipo,
                       int subItem) {
    {
        fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
        // A module is the same whatever the case its caption was registered in.
        fb::Statement st(fatura, tx,
                         "SELECT RELATORIO FROM PROGRAMASCONTABIL "
                         "WHERE UPPER(TRIM(PROGRAMA)) = UPPER(CAST(:PROGRAMA AS VARCHAR(46))) ORDER BY PROGRAMA");
        st.bind("PROGRAMA", chave);
        auto rs = st.executeQuery();
        // An existing row wins, so its RELATORIO, not the caller's tipo, decides the kind.
        if (rs.next()) return rs.text(0).trimmed();
    }
    // Only the first character of tipo is stored; an empty tipo stores NULL and returns empty
    // text.
    const QString relatorio = tipo.left(1);
    try {
        fb::Transaction tx(fatura);
        fb::Statement ins(fatura, tx,
                          "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, MENUHORIZONTAL, MENUVERTICAL, SUBMENU, RELATORIO) "
                          "VALUES (:PROGRAMA, :H, :V, :S, :R)");
        ins.bind("PROGRAMA", chave).bind("H", coluna).bind("V", linha).bind("S", subItem);
        ins.bind("R", relatorio.isEmpty() ? QVariant() : QVariant(relatorio));
        ins.execute();
        tx.commit();
    } catch (const fb::FbError&) {
        // Another workstation may have registered it at the same moment: the check goes on.
    }
    return relatorio;
}

// A rights row granted on the server after the session loaded its rows.
std::optional<DireitoAcesso> direitoNoServidor(fb::Attachment& fatura, int usuario, const QString& chave) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx,
                     "SELECT ACESSO, OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, CACHES "
                     "FROM ACESSOSCONTABIL WHERE OPERADOR = :OPERADOR AND TRIM(PROGRAMA) = :PROGRAMA");
    // The stored program text is trimmed on the server side and compared with its case, unlike the
    // catalogue lookup.
    st.bind("OPERADOR", usuario).bind("PROGRAMA", chave);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return DireitoAcesso{rs.getInt(0).value_or(0), rs.getInt(1).value_or(0), rs.text(2).trimmed(),
                                 rs.text(3).trimmed(), rs.text(4).trimmed(), rs.text(5).trimmed(),
                                 rs.text(6).trimmed(), rs.text(7).trimmed()};
}

bool confirmaDigital(const QString& tipoPrograma, LeitorDigital& leitor, int usuario) {
    if (tipoPrograma != QStringLiteral("D")) return true;
    const auto identificado = IdentificaDigital(leitor);
    // The identified user must be the session's user; a failed or unknown capture denies access.
    return identificado && *identificado == usuario;
}

}  // namespace

// Trimmed again after the cut, because cutting can leave trailing spaces inside the limit.
QString ChavePrograma(const QString& nome) { return nome.trimmed().left(kTamanhoNomePrograma).trimmed(); }

ResultadoAcesso VerificaAcesso(Dados& dados, LeitorDigital& leitor, const QString& nome, int coluna,
                               int linha, const QString& tipo, int subItem) {
    const QString chave = ChavePrograma(nome);
    if (chave.isEmpty()) return {};
    // Runs before any rights check, so even a refused user registers an unknown module.
    const QString tipoPrograma = tipoDoPrograma(dados.fatura(), chave, coluna, linha, tipo, subItem);
    const int usuario = dados.usuarioEmUso();

    if (dados.administrador()) {
        if (!confirmaDigital(tipoPrograma, leitor, usuario)) return {};
        return {true, DireitoAcesso::total(usuario, chave)};
    }
    // With no rights loaded or no user, every non-administrator is refused.
    if (!dados.acessoAberto() || usuario <= 0) return {};
    std::optional<DireitoAcesso> direito;
    if (const DireitoAcesso* d = dados.localizaAcesso(chave)) direito = *d;
    else direito = direitoNoServidor(dados.fatura(), usuario, chave);
    if (!direito || !confirmaDigital(tipoPrograma, leitor, usuario)) return {};
    // A right found on the server is kept in the session, so the next check of this module skips
    // the query.
    dados.lembraAcesso(*direito);
    return {true, *direito};
}

}  // namespace data
