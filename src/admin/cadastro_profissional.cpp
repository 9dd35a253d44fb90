/*
 * Creates a clinical-suite professional row in MEDICOS from a USUARIOS row of the same database
 * and links it back through USUARIOS.MEDICO. The schema is probed through the system tables:
 * colunasDe lists a table's columns and temGerador checks for a generator. The INSERT therefore
 * names only columns MEDICOS actually has. Every read and write shares one transaction, and the
 * commit comes only after the link update.
 */
#include "admin/cadastro_profissional.h"

#include <QSet>
#include <QStringList>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"

namespace admin {

namespace cadastro_profissional_aux {

// A table that does not exist yields an empty set, which geraCadastroProfissional treats as "no
// clinical tables". The names are trimmed because catalogue names are padded.
QSet<QString> colunasDe(fb::Attachment& att, fb::Transaction& tx, const QString& tabela) {
    QSet<QString> r;
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"));
    st.bind("T", tabela);
    auto rs = st.executeQuery();
    while (rs.next()) r.insert(rs.text(0).trimmed());
    return r;
}

bool temGerador(fb::Attachment& att, fb::Transaction& tx, const QString& nome) {
    fb::Statement st(att, tx, QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :G"));
    st.bind("G", nome);
    return st.executeQuery().next();
}

}  // namespace cadastro_profissional_aux

// Nursing is tested before physiotherapy. For example, " fisioterapeuta " becomes "FISIOTERAPEUTA"
// and gives "CREFITO", while an empty function falls through to "CRM".
QString tipoConselho(const QString& funcao) {
    const QString f = funcao.trimmed().toUpper();
    if (f == u"TECNICO DE ENFERMAGEM" || f.startsWith(u"ENF")) return QStringLiteral("COREN");
    if (f.startsWith(u"FIS")) return QStringLiteral("CREFITO");
    return QStringLiteral("CRM");
}

QString mensagemProfissionalRegistrado(int codigo) {
    return QStringLiteral("Profissional nº %1, registrado com sucesso\nFavor ir ao cadastro profissional completar o cadastro")
        .arg(codigo);
}

int geraCadastroProfissional(fb::Attachment& fatura, int usuario) {
    using namespace cadastro_profissional_aux;
    fb::Transaction tx(fatura);
    const QSet<QString> medicos = colunasDe(fatura, tx, QStringLiteral("MEDICOS"));
    const QSet<QString> grupos = colunasDe(fatura, tx, QStringLiteral("GRUPOMED"));
    // Both tables must exist and carry their key columns before anything is read.
    if (medicos.isEmpty() || grupos.isEmpty() || !medicos.contains(QStringLiteral("A_MEDICOS")) ||
        !grupos.contains(QStringLiteral("A_GRUPOM")))
        throw data::RegraViolada(kSemCadastroClinico);

    fb::Statement u(fatura, tx,
                    QStringLiteral("SELECT A_CPF, FUNCAO, A_NOME, APELIDO, CEP, UF, CIDADE, BAIRRO, ENDERECO, EMAIL, "
                                   "CELULAR, TELEFONE1, MATRICULA, NASCIMENTO, SEXO FROM USUARIOS WHERE CODIGO = :C"));
    u.bind("C", usuario);
    auto ru = u.executeQuery();
    if (!ru.next()) throw data::RegraViolada(QStringLiteral("Registro não Encontrado!"));
    const QString cpf = ru.text(0).trimmed();
    struct Valor {
        const char* coluna;
        QVariant valor;
    };
    // Pairs each MEDICOS column with the user's value. UF is copied into both UF and UFCREMEB,
    // MATRICULA goes to A_CREMEB, and CELULAR goes to TELEFONE3.
    std::vector<Valor> valores = {
        {"A_CPF", cpf},
        {"TIPOCONSELHO", tipoConselho(ru.text(1))},
        {"A_NOME", ru.value(2)},
        {"APELIDO", ru.value(3)},
        {"CEP", ru.value(4)},
        {"UF", ru.value(5)},
        {"CIDADE", ru.value(6)},
        {"BAIRRO", ru.value(7)},
        {"ENDERECO", ru.value(8)},
        {"EMAIL", ru.value(9)},
        {"TELEFONE3", ru.value(10)},
        {"TELEFONE", ru.value(11)},
        {"UFCREMEB", ru.value(5)},
        {"A_CREMEB", ru.value(12)},
        {"NASCIMENTO", ru.value(13)},
        {"SEXO", ru.value(14)},
    };
    ru.close();

    fb::Statement existe(fatura, tx, QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM MEDICOS WHERE A_CPF = :CPF"));
    existe.bind("CPF", cpf);
    // The duplicate check runs only for a non-empty CPF, so users without a CPF can be registered
    // more than once.
    if (!cpf.isEmpty() && existe.executeQuery().next()) throw data::RegraViolada(kProfissionalJaExiste);

    fb::Statement grupo(fatura, tx, QStringLiteral("SELECT FIRST 1 A_GRUPOM FROM GRUPOMED ORDER BY A_GRUPOM"));
    auto rg = grupo.executeQuery();
    if (!rg.next()) throw data::RegraViolada(kSemGrupoProfissional);
    // The professional group with the lowest A_GRUPOM is placed first in the value list.
    valores.insert(valores.begin(), {"A_GRUPOM", rg.value(0)});
    rg.close();

    // Only the columns the clinical suite's table has; the key from its generator when there
    // is one, else from the table's own trigger.
    QStringList colunas, marcas;
    // A_MEDICOS is not in the value list, so it is named only here, when the generator exists.
    if (temGerador(fatura, tx, QStringLiteral("GEN_MEDICOS"))) {
        colunas << QStringLiteral("A_MEDICOS");
        marcas << QStringLiteral("NEXT VALUE FOR GEN_MEDICOS");
    }
    std::vector<std::pair<QString, QVariant>> ligados;
    for (const Valor& v : valores) {
        const QString c = QString::fromLatin1(v.coluna);
        // A value whose column MEDICOS lacks is silently dropped; for example, a table without
        // TELEFONE3 does not receive the cell phone.
        if (!medicos.contains(c)) continue;
        colunas << c;
        marcas << u':' + c;
        ligados.emplace_back(c, v.valor);
    }
    fb::Statement ins(fatura, tx,
                      QStringLiteral("INSERT INTO MEDICOS (%1) VALUES (%2) RETURNING A_MEDICOS")
                          .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    for (const auto& [c, v] : ligados) ins.bind(c, v);
    ins.execute();
    // The key comes from RETURNING; 0 if it came back null.
    const int codigo = ins.returned().getInt("A_MEDICOS").value_or(0);
    // The link to the user is committed together with the insert, so the two are written at the
    // same commit.
    fb::Statement liga(fatura, tx, QStringLiteral("UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = :C"));
    liga.bind("M", codigo).bind("C", usuario);
    liga.execute();
    tx.commit();
    return codigo;
}

}  // namespace admin
