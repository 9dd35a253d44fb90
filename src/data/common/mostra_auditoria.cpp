/*
 * Builds the record-authorship message from the audit fields. TextoAuditoria assembles lines
 * separated by carriage returns and asks a caller-supplied function for each user's name and
 * department. MostraAuditoria supplies that function as a lookup on USUARIOS left-joined with
 * DEPTO, run inside one read-only transaction. Keeping the lookup behind a std::function lets the
 * text rules run without a database.
 */
#include "data/common/mostra_auditoria.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace data {

namespace {

// Emits a labelled line only when the value is non-blank, so an absent IP or version leaves no
// bare label; `fim` lets the last line of the message go without a trailing carriage return.
QString quando(const QString& rotulo, const QString& valor, const QString& fim = QStringLiteral("\r")) {
    return valor.trimmed().isEmpty() ? QString() : rotulo + valor + fim;
}

// The creation block. `fechaVersao` ends the version line with a carriage return when the change
// block follows it.
QString blocoInclusao(const QString& titulo, const QString& rotuloIp, const DadosAuditoria& d,
                      const UsuarioAuditoria& u, bool fechaVersao) {
    return titulo + d.criador + QStringLiteral(" - ") + u.nome + QStringLiteral("\r") +
           QStringLiteral("Departamento do Usuário: ") + u.departamento + QStringLiteral("\r") +
           QStringLiteral("Data da inclusão: ") + d.dataInclusao + QStringLiteral("\r") +
           quando(rotuloIp, d.ipInclusao) +
           quando(QStringLiteral("Versão na inclusao:"), d.versaoInclusao,
                  fechaVersao ? QStringLiteral("\r") : QString());
}

}  // namespace

MensagemAuditoria TextoAuditoria(const DadosAuditoria& d,
                                 const std::function<UsuarioAuditoria(const QString&)>& usuario) {
    const QString criador = d.criador.trimmed();
    const QString editor = d.editor.trimmed();
    // With neither a creator nor an editor, the result is the SemDados type rather than
    // Informacao, so the caller can present it differently.
    if (criador.isEmpty() && editor.isEmpty()) return {MensagemAuditoria::Tipo::SemDados, kSemDadosAuditoria};

    // With an editor, the creation block is added only when the creator code resolves to a user
    // with a non-empty name; a blank or unknown creator leaves just the change block.
    if (!editor.isEmpty()) {
        QString texto;
        const UsuarioAuditoria c = criador.isEmpty() ? UsuarioAuditoria{} : usuario(criador);
        if (!c.nome.isEmpty())
            texto += blocoInclusao(QStringLiteral("Responsável pela inclusão/Geração: "),
                                   QStringLiteral("Ip da máquina de inclusao:"), d, c, true);
        const UsuarioAuditoria e = usuario(editor);
        // The editor code is printed as stored in d.editor, while the trimmed copy is the one
        // looked up.
        texto += QStringLiteral("\r") + QStringLiteral("Responsável pela ultima alteração: ") + d.editor +
                 QStringLiteral(" - ") + e.nome + QStringLiteral("\r") + QStringLiteral("Departamento do Usuário: ") +
                 e.departamento + QStringLiteral("\r") + QStringLiteral("Data da alteração: ") + d.dataEdicao +
                 QStringLiteral("\r") + quando(QStringLiteral("Ip da máquina da alteração:"), d.ipEdicao) +
                 quando(QStringLiteral("Versão na alteração:"), d.versaoEdicao, QString());
        return {MensagemAuditoria::Tipo::Informacao, texto};
    }
    // Creator only: the code "0" gets the fixed no-authorship text instead of a creation block.
    if (criador != QStringLiteral("0")) {
        return {MensagemAuditoria::Tipo::Informacao,
                blocoInclusao(QStringLiteral("Responsável pela inclusão: "),
                              QStringLiteral("Ip da máquina da inclusao:"), d, usuario(criador), false)};
    }
    return {MensagemAuditoria::Tipo::Informacao, kNenhumaInformacaoAutoria};
}

MensagemAuditoria MostraAuditoria(fb::Attachment& fatura, const DadosAuditoria& dados) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    auto nomear = [&](const QString& codigo) -> UsuarioAuditoria {
        bool ok = false;
        // A code that is not an integer, e.g. "abc", gives an empty user without querying. A code
        // with no USUARIOS row also gives an empty user.
        const int numero = codigo.trimmed().toInt(&ok);
        if (!ok) return {};
        fb::Statement st(fatura, tx,
                         "SELECT Usuarios.A_NOME, Depto.NOME AS NOME FROM USUARIOS Usuarios "
                         "LEFT JOIN DEPTO Depto ON (Depto.DEPTO=Usuarios.DEPTO ) "
                         "WHERE Usuarios.CODIGO=:CODIGO");
        st.bind("CODIGO", numero);
        auto rs = st.executeQuery();
        if (!rs.next()) return {};
        return {rs.text(0), rs.text(1)};
    };
    return TextoAuditoria(dados, nomear);
}

}  // namespace data
