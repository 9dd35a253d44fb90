/*
 * Implements the commands that grant, change, copy and withdraw users' rights per module
 * (ACESSOSCONTABIL) and that create and apply profiles (FUNCAO, PERFILAL). Public commands check
 * the selected user and the operator's own right through exigeUsuario and exige, throwing
 * data::RegraViolada before writing anything. Each command then runs in a transaction of its own,
 * which it commits at the end. The anonymous helpers take the caller's transaction, so their
 * lookups see rows inserted earlier in the same command. Flags are stored as the texts "S" and
 * "N".
 */
#include "admin/controle_acesso.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "data/session/verifica_acesso.h"

namespace admin {

namespace {

// Flags are written as "S" for true and "N" for false.
QString sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

// Because this runs in the caller's transaction, a module named twice in one concede call finds
// its first insert and is skipped the second time.
bool usuarioTemModulo(fb::Attachment& att, fb::Transaction& tx, int usuario, const QString& modulo) {
    fb::Statement st(att, tx, QStringLiteral("SELECT 1 FROM ACESSOSCONTABIL WHERE OPERADOR = :U AND PROGRAMA = :P"));
    st.bind("U", usuario);
    st.bind("P", modulo);
    return st.executeQuery().next();
}

bool perfilTemModulo(fb::Attachment& att, fb::Transaction& tx, int perfil, const QString& modulo) {
    fb::Statement st(att, tx, QStringLiteral("SELECT 1 FROM PERFILAL WHERE FUNCAO = :F AND PROGRAMA = :P"));
    st.bind("F", perfil);
    st.bind("P", modulo);
    return st.executeQuery().next();
}

bool usuarioExiste(fb::Attachment& att, fb::Transaction& tx, int usuario) {
    fb::Statement st(att, tx, QStringLiteral("SELECT 1 FROM USUARIOS WHERE CODIGO = :U"));
    st.bind("U", usuario);
    return st.executeQuery().next();
}

// Kind "0" modules of the catalogue are not reports: their new rights do not print.
bool moduloSemImpressao(fb::Attachment& att, fb::Transaction& tx, const QString& modulo) {
    fb::Statement st(att, tx, QStringLiteral("SELECT RELATORIO FROM PROGRAMASCONTABIL WHERE PROGRAMA = :P"));
    st.bind("P", modulo);
    auto rs = st.executeQuery();
    // A module missing from the catalogue counts as printable.
    return rs.next() && rs.text(0).trimmed() == QStringLiteral("0");
}

// The row key is not supplied here. CACHES starts as 'N', and USER1/DATA1 record the operator who
// created the row and when.
void insereDireito(fb::Attachment& att, fb::Transaction& tx, int usuario, const QString& modulo, const Flags& f,
                   int operador) {
    fb::Statement st(att, tx,
                     QStringLiteral("INSERT INTO ACESSOSCONTABIL (INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, OPERADOR, PROGRAMA, "
                                    "CACHES, USER1, DATA1) VALUES (:I, :A, :E, :P, :U, :PROGRAMA, 'N', :USER1, :DATA1)"));
    st.bind("I", sn(f.incluir));
    st.bind("A", sn(f.alterar));
    st.bind("E", sn(f.excluir));
    st.bind("P", sn(f.imprimir));
    st.bind("U", usuario);
    st.bind("PROGRAMA", modulo);
    st.bind("USER1", operador);
    st.bind("DATA1", QDateTime::currentDateTime());
    st.execute();
}

// Columns are read by name except the owner, read by position 1, because that column is OPERADOR
// in one query and FUNCAO in the other.
std::vector<data::DireitoAcesso> lerDireitos(fb::Statement& st) {
    std::vector<data::DireitoAcesso> direitos;
    auto rs = st.executeQuery();
    while (rs.next()) {
        data::DireitoAcesso d;
        d.acesso = rs.getInt("ACESSO").value_or(0);
        d.operador = rs.getInt(1).value_or(0);
        d.programa = rs.text("PROGRAMA");
        d.incluir = rs.text("INCLUIR").trimmed();
        d.alterar = rs.text("ALTERAR").trimmed();
        d.excluir = rs.text("EXCLUIR").trimmed();
        d.imprimir = rs.text("IMPRIMIR").trimmed();
        d.caches = rs.text("CACHES").trimmed();
        direitos.push_back(d);
    }
    return direitos;
}

}  // namespace

// Operator 1 gets full rights on the access-control module whatever right was passed in.
ControleAcesso::ControleAcesso(fb::Attachment& fatura, int operador, data::DireitoAcesso direitoDoOperador)
    : fatura_(fatura), operador_(operador), direito_(std::move(direitoDoOperador)) {
    if (operador_ == 1) direito_ = data::DireitoAcesso::total(1, kModuloControleAcesso);
}

void ControleAcesso::exige(bool permitido, const QString& verbo) const {
    if (!permitido) throw data::RegraViolada(kSemPermissaoControle.arg(verbo));
}

// A code of zero or less means no user is selected.
void ControleAcesso::exigeUsuario(int usuario, const QString& mensagem) const {
    if (usuario <= 0) throw data::RegraViolada(mensagem);
}

// The permission checks come before the transaction. Module names that give an empty key, or that
// the user already holds, are skipped without error. New rights carry "N" for include, change and
// delete because Flags start false.
int ControleAcesso::concede(int usuario, const QStringList& modulos) {
    exigeUsuario(usuario, kSelecioneUsuarioParaAtribuir);
    exige(direito_.podeIncluir(), QStringLiteral("incluir"));
    fb::Transaction tx(fatura_);
    int novos = 0;
    for (const QString& nome : modulos) {
        const QString modulo = data::ChavePrograma(nome);
        if (modulo.isEmpty() || usuarioTemModulo(fatura_, tx, usuario, modulo)) continue;
        Flags f;
        f.imprimir = !moduloSemImpressao(fatura_, tx, modulo);
        insereDireito(fatura_, tx, usuario, modulo, f, operador_);
        ++novos;
    }
    tx.commit();
    return novos;
}

// There are two paths. A right the user lacks can only be granted, which needs INCLUIR and a
// registered user. A right the user holds has the named flags set, which needs ALTERAR.
void ControleAcesso::defineFlags(int usuario, const QString& nome, const Flags& flags, bool valor) {
    exigeUsuario(usuario, kSelecioneUsuarioParaAtribuir);
    const QString modulo = data::ChavePrograma(nome);
    fb::Transaction tx(fatura_);
    if (!usuarioTemModulo(fatura_, tx, usuario, modulo)) {
        // Setting flags to false on a right that does not exist is an error, not a no-op.
        if (!valor) throw data::RegraViolada(kDireitoInexistente.arg(usuario).arg(modulo));
        exige(direito_.podeIncluir(), QStringLiteral("incluir"));
        if (!usuarioExiste(fatura_, tx, usuario)) throw data::RegraViolada(kUsuarioDestinoInexistente.arg(usuario));
        Flags f = flags;
        // A new right prints when asked to, or when the catalogue does not mark the module as kind
        // "0".
        f.imprimir = flags.imprimir || !moduloSemImpressao(fatura_, tx, modulo);
        insereDireito(fatura_, tx, usuario, modulo, f, operador_);
        tx.commit();
        return;
    }
    // No flag named means nothing is written, and ALTERAR is not even checked.
    if (!flags.algum()) return;
    exige(direito_.podeAlterar(), QStringLiteral("alterar"));
    QStringList colunas;
    if (flags.incluir) colunas << QStringLiteral("INCLUIR = :V");
    if (flags.alterar) colunas << QStringLiteral("ALTERAR = :V");
    if (flags.excluir) colunas << QStringLiteral("EXCLUIR = :V");
    if (flags.imprimir) colunas << QStringLiteral("IMPRIMIR = :V");
    fb::Statement st(fatura_, tx,
                     QStringLiteral("UPDATE ACESSOSCONTABIL SET %1, USER2 = :USER2, DATA2 = :DATA2 "
                                    "WHERE OPERADOR = :U AND PROGRAMA = :P")
                         .arg(colunas.join(QStringLiteral(", "))));
    // One bind serves every listed column. Include and delete with valor true give "INCLUIR = :V,
    // EXCLUIR = :V" with V = "S".
    st.bind("V", sn(valor));
    st.bind("USER2", operador_);
    st.bind("DATA2", QDateTime::currentDateTime());
    st.bind("U", usuario);
    st.bind("P", modulo);
    st.execute();
    tx.commit();
}

void ControleAcesso::retira(int usuario, const QString& nome) {
    exigeUsuario(usuario, kSelecioneUsuarioParaApagar);
    exige(direito_.podeExcluir(), QStringLiteral("excluir"));
    const QString modulo = data::ChavePrograma(nome);
    fb::Transaction tx(fatura_);
    // Stamped first, so an audit trigger on the server sees who withdrew it.
    fb::Statement carimbo(fatura_, tx,
                          QStringLiteral("UPDATE ACESSOSCONTABIL SET USER2 = :USER2, DATA2 = :DATA2 "
                                         "WHERE OPERADOR = :U AND PROGRAMA = :P"));
    carimbo.bind("USER2", operador_);
    carimbo.bind("DATA2", QDateTime::currentDateTime());
    carimbo.bind("U", usuario);
    carimbo.bind("P", modulo);
    // Zero stamped rows means the user does not hold the module, so the error is raised before the
    // delete runs.
    if (carimbo.execute() == 0) throw data::RegraViolada(kDireitoInexistente.arg(usuario).arg(modulo));
    fb::Statement st(fatura_, tx, QStringLiteral("DELETE FROM ACESSOSCONTABIL WHERE OPERADOR = :U AND PROGRAMA = :P"));
    st.bind("U", usuario);
    st.bind("P", modulo);
    st.execute();
    tx.commit();
}

int ControleAcesso::apagaTodos(int usuario) {
    exigeUsuario(usuario, kSelecioneUsuarioParaApagar);
    exige(direito_.podeExcluir(), QStringLiteral("excluir"));
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx, QStringLiteral("DELETE FROM ACESSOSCONTABIL WHERE OPERADOR = :U"));
    st.bind("U", usuario);
    // Answers the number of rows deleted. A user without rights gives 0, not an error.
    const int n = static_cast<int>(st.execute());
    tx.commit();
    return n;
}

int ControleAcesso::defineAcessoTotal(int usuario, bool conceder) {
    exigeUsuario(usuario, kSelecioneUsuarioParaAtribuir);
    exige(direito_.podeAlterar(), QStringLiteral("alterar"));
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx,
                     QStringLiteral("UPDATE ACESSOSCONTABIL SET INCLUIR = :V, ALTERAR = :V, EXCLUIR = :V, "
                                    "USER2 = :USER2, DATA2 = :DATA2 WHERE OPERADOR = :U"));
    // IMPRIMIR is left as it is. The answer is the number of rights updated.
    st.bind("V", sn(conceder));
    st.bind("USER2", operador_);
    st.bind("DATA2", QDateTime::currentDateTime());
    st.bind("U", usuario);
    const int n = static_cast<int>(st.execute());
    tx.commit();
    return n;
}

// Clearing delete on every right is a change of flags, so it needs ALTERAR, not EXCLUIR.
int ControleAcesso::retiraExclusao(int usuario) {
    exigeUsuario(usuario, kSelecioneUsuarioParaAtribuir);
    exige(direito_.podeAlterar(), QStringLiteral("alterar"));
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx,
                     QStringLiteral("UPDATE ACESSOSCONTABIL SET EXCLUIR = 'N', USER2 = :USER2, DATA2 = :DATA2 "
                                    "WHERE OPERADOR = :U"));
    st.bind("USER2", operador_);
    st.bind("DATA2", QDateTime::currentDateTime());
    st.bind("U", usuario);
    const int n = static_cast<int>(st.execute());
    tx.commit();
    return n;
}

int ControleAcesso::copia(int de, const QString& para) {
    exigeUsuario(de, kSelecioneUsuarioParaAtribuir);
    const QString texto = para.trimmed();
    // An empty answer returns 0 before the target is parsed or any permission is checked.
    if (texto.isEmpty()) return 0;
    bool numero = false;
    const int destino = texto.toInt(&numero);
    // " 12 " is trimmed and parses to 12. Text like "abc" or "0" is refused with the text quoted
    // in the message.
    if (!numero || destino <= 0) throw data::RegraViolada(kCodigoDestinoInvalido.arg(texto));
    // Copying to the source itself returns 0 without opening a transaction.
    if (destino == de) return 0;
    exige(direito_.podeIncluir(), QStringLiteral("incluir"));
    fb::Transaction tx(fatura_);
    if (!usuarioExiste(fatura_, tx, destino)) throw data::RegraViolada(kUsuarioDestinoInexistente.arg(destino));
    // New keys from the table's trigger, the copier as creator, and nothing the target
    // already holds (two rows for one module would make the effective right depend on order).
    fb::Statement st(fatura_, tx,
                     QStringLiteral("INSERT INTO ACESSOSCONTABIL (INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, OPERADOR, PROGRAMA, "
                                    "CACHES, USER1, DATA1) SELECT A.INCLUIR, A.ALTERAR, A.EXCLUIR, A.IMPRIMIR, :PARA, "
                                    "A.PROGRAMA, A.CACHES, :USER1, :DATA1 FROM ACESSOSCONTABIL A WHERE A.OPERADOR = :DE "
                                    "AND NOT EXISTS (SELECT 1 FROM ACESSOSCONTABIL B WHERE B.OPERADOR = :PARA "
                                    "AND B.PROGRAMA = A.PROGRAMA)"));
    st.bind("PARA", destino);
    st.bind("USER1", operador_);
    st.bind("DATA1", QDateTime::currentDateTime());
    st.bind("DE", de);
    const int n = static_cast<int>(st.execute());
    tx.commit();
    return n;
}

int ControleAcesso::criaPerfil(const QString& nome) {
    exige(direito_.podeIncluir(), QStringLiteral("incluir"));
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx, QStringLiteral("INSERT INTO FUNCAO (NOME) VALUES (:NOME) RETURNING FUNCAO"));
    // The name is trimmed and cut to 30 characters. The new code comes back from RETURNING, or 0
    // when none is returned.
    st.bind("NOME", nome.trimmed().left(30));
    st.execute();
    const int codigo = st.returned().getInt("FUNCAO").value_or(0);
    tx.commit();
    return codigo;
}

int ControleAcesso::concedeAoPerfil(int perfil, const QStringList& modulos) {
    exige(direito_.podeIncluir(), QStringLiteral("incluir"));
    fb::Transaction tx(fatura_);
    int novos = 0;
    for (const QString& nome : modulos) {
        const QString modulo = data::ChavePrograma(nome);
        // Every new profile row has 'S' in all flags, CACHES included.
        if (modulo.isEmpty() || perfilTemModulo(fatura_, tx, perfil, modulo)) continue;
        fb::Statement st(fatura_, tx,
                         QStringLiteral("INSERT INTO PERFILAL (INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, CACHES, FUNCAO, "
                                        "PROGRAMA) VALUES ('S', 'S', 'S', 'S', 'S', :F, :P)"));
        st.bind("F", perfil);
        st.bind("P", modulo);
        st.execute();
        ++novos;
    }
    tx.commit();
    return novos;
}

int ControleAcesso::aplicaPerfil(int perfil, int usuario) {
    exigeUsuario(usuario, kSelecioneUsuarioParaAtribuir);
    exige(direito_.podeIncluir(), QStringLiteral("incluir"));
    // Because of the LEFT JOIN, a module missing from the catalogue has a null RELATORIO, so the
    // CASE gives 'S' and the right prints. CACHES starts as 'N'.
    fb::Transaction tx(fatura_);
    // The profile's print flag is not applied: a profile right grants what it shows
    // (include, change, delete), printing follows the catalogue like any new right.
    fb::Statement st(fatura_, tx,
                     QStringLiteral("INSERT INTO ACESSOSCONTABIL (INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, OPERADOR, PROGRAMA, "
                                    "CACHES, USER1, DATA1) SELECT P.INCLUIR, P.ALTERAR, P.EXCLUIR, "
                                    "CASE WHEN C.RELATORIO = '0' THEN 'N' ELSE 'S' END, :U, P.PROGRAMA, 'N', :USER1, "
                                    ":DATA1 FROM PERFILAL P LEFT JOIN PROGRAMASCONTABIL C ON C.PROGRAMA = P.PROGRAMA "
                                    "WHERE P.FUNCAO = :F AND NOT EXISTS (SELECT 1 FROM ACESSOSCONTABIL B "
                                    "WHERE B.OPERADOR = :U AND B.PROGRAMA = P.PROGRAMA)"));
    st.bind("U", usuario);
    st.bind("USER1", operador_);
    st.bind("DATA1", QDateTime::currentDateTime());
    st.bind("F", perfil);
    const int n = static_cast<int>(st.execute());
    tx.commit();
    return n;
}

std::vector<Perfil> ControleAcesso::perfis() {
    fb::Transaction tx(fatura_);
    // Profiles come back sorted by name.
    fb::Statement st(fatura_, tx, QStringLiteral("SELECT FUNCAO, NOME FROM FUNCAO ORDER BY NOME ASC"));
    auto rs = st.executeQuery();
    std::vector<Perfil> lista;
    while (rs.next()) lista.push_back({rs.getInt(0).value_or(0), rs.text(1)});
    return lista;
}

std::vector<data::DireitoAcesso> ControleAcesso::direitosDoPerfil(int perfil) {
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx,
                     QStringLiteral("SELECT ACESSO, FUNCAO, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, CACHES "
                                    "FROM PERFILAL WHERE FUNCAO = :F ORDER BY PROGRAMA"));
    st.bind("F", perfil);
    return lerDireitos(st);
}

// Rights come back sorted by module, like the profile rights.
std::vector<data::DireitoAcesso> ControleAcesso::direitosDe(int usuario) {
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx,
                     QStringLiteral("SELECT ACESSO, OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, CACHES "
                                    "FROM ACESSOSCONTABIL WHERE OPERADOR = :U ORDER BY PROGRAMA"));
    st.bind("U", usuario);
    return lerDireitos(st);
}

}  // namespace admin
