/*
 * Seeds one system's EMPRESACONFIG from default lists. IncParametro looks up the upper-cased name
 * and then inserts, deletes (kRetirar), or corrects the group, the description or a NULL value.
 * All of this runs in one transaction per parameter, committed only when something was written.
 * Rights are checked only before a deletion or a correction, so inserts need no right. recupera
 * walks the lists in order and stops at the first RegraViolada, returning its message. Rows
 * committed before that stop remain.
 */
#include "admin/semeador_parametros.h"

#include <QDateTime>
#include <functional>
#include <optional>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"

namespace admin {

namespace {

// Stored widths for GRUPO and DESCRICAO; values are cut before they are written and before they
// are compared.
constexpr int kTamanhoGrupo = 20;
constexpr int kTamanhoDescricao = 150;

struct Existente {
    int indice = 0;
    QString grupo;
    QString descricao;
    bool valorNulo = false;
};

}  // namespace

SemeadorParametros::SemeadorParametros(fb::Attachment& fatura, const QString& sistema, QuemSemeia quem)
    : fatura_(fatura), sistema_(sistema.toUpper()), quem_(std::move(quem)) {}

void SemeadorParametros::exigeDireito(const QString& aviso) const {
    // User code 1 passes even without the edit right.
    if (!quem_.podeEditar && quem_.usuario != 1) throw data::RegraViolada(aviso);
}

bool SemeadorParametros::IncParametro(const QString& descricao, const QString& nome, const QString& grupo,
                                      const QString& padrao) {
    const QString grupoCortado = grupo.left(kTamanhoGrupo);
    const QString descricaoCortada = descricao.left(kTamanhoDescricao);
    fb::Transaction tx(fatura_);
    std::optional<Existente> achado;
    {
        fb::Statement st(fatura_, tx,
                         QStringLiteral("SELECT INDICE, GRUPO, DESCRICAO, VALOR FROM EMPRESACONFIG "
                                        "WHERE UPPER(SISTEMA) = :SISTEMA AND UPPER(PARAMETRO) = :PARAMETRO "
                                        "ORDER BY INDICE"));
        st.bind("SISTEMA", sistema_);
        st.bind("PARAMETRO", nome.toUpper());
        fb::ResultSet rs = st.executeQuery();
        if (rs.next())
            achado = Existente{rs.getInt("INDICE").value_or(0), rs.text("GRUPO"), rs.text("DESCRICAO"),
                               rs.isNull("VALOR")};
    }
    const QDateTime agora = QDateTime::currentDateTime();
    if (!achado) {
        // Retiring a parameter that does not exist does nothing and counts nothing.
        if (padrao == kRetirar) return false;
        fb::Statement ins(fatura_, tx,
                          QStringLiteral("INSERT INTO EMPRESACONFIG (SISTEMA, PARAMETRO, GRUPO, DESCRICAO, VALOR, USER1, "
                                         "DATAUSER1, IP, VERSAO) VALUES (:SISTEMA, :PARAMETRO, :GRUPO, :DESCRICAO, "
                                         ":VALOR, :USER1, :DATAUSER1, :IP, :VERSAO)"));
        ins.bind("SISTEMA", sistema_);
        ins.bind("PARAMETRO", nome.toUpper());
        ins.bind("GRUPO", grupoCortado);
        ins.bind("DESCRICAO", descricaoCortada);
        ins.bind("VALOR", padrao);
        ins.bind("USER1", quem_.usuario);
        ins.bind("DATAUSER1", agora);
        // The stamps are cut to 16 characters for the address and 20 for the version.
        ins.bind("IP", quem_.ip.left(16));
        ins.bind("VERSAO", quem_.versao.left(20));
        ins.execute();
        tx.commit();
        return true;
    }
    if (padrao == kRetirar) {
        exigeDireito(kSemDireitoExcluir);
        fb::Statement del(fatura_, tx, QStringLiteral("DELETE FROM EMPRESACONFIG WHERE INDICE = :INDICE"));
        del.bind("INDICE", achado->indice);
        del.execute();
        tx.commit();
        return true;
    }
    // The right is checked before each update, so a refusal throws with the transaction
    // uncommitted.
    auto corrige = [&](const QString& sets, const std::function<void(fb::Statement&)>& binds) {
        exigeDireito(kSemDireitoEditar);
        fb::Statement up(fatura_, tx,
                         QStringLiteral("UPDATE EMPRESACONFIG SET %1, USER2 = :USER2, DATAUSER2 = :DATAUSER2, "
                                        "IP1 = :IP1, VERSAO1 = :VERSAO1 WHERE INDICE = :INDICE").arg(sets));
        binds(up);
        up.bind("USER2", quem_.usuario);
        up.bind("DATAUSER2", agora);
        up.bind("IP1", quem_.ip.left(16));
        up.bind("VERSAO1", quem_.versao.left(20));
        up.bind("INDICE", achado->indice);
        up.execute();
    };
    // Descriptions are compared as they are stored (cut), so a long one is not rewritten
    // on every run.
    bool corrigido = false;
    // Example: a 200-character description is stored as its first 150. On the next run the cut
    // text equals what is stored, so no update happens.
    if (achado->descricao != descricaoCortada || achado->grupo != grupoCortado) {
        corrigido = true;
        corrige(QStringLiteral("DESCRICAO = :DESCRICAO, GRUPO = :GRUPO"), [&](fb::Statement& st) {
            st.bind("DESCRICAO", descricaoCortada);
            st.bind("GRUPO", grupoCortado);
        });
    }
    // Only a NULL value takes the default. A value already set, even an empty text, stays, and an
    // empty default fills nothing.
    if (achado->valorNulo && !padrao.isEmpty()) {
        corrigido = true;
        corrige(QStringLiteral("VALOR = :VALOR"), [&](fb::Statement& st) { st.bind("VALOR", padrao); });
    }
    if (corrigido) tx.commit();
    // Corrections answer false, so they are not counted among the rows created or retired.
    return false;
}

ResultadoSemeadura SemeadorParametros::recupera(const QString& ufDaEmpresa) {
    return recupera({listaComum(), listaContabil(ufDaEmpresa)});
}

ResultadoSemeadura SemeadorParametros::recupera(const std::vector<std::vector<ParametroPadrao>>& listas) {
    ResultadoSemeadura r;
    r.inicio = QTime::currentTime();
    try {
        for (const auto& lista : listas)
            for (const ParametroPadrao& par : lista)
                if (IncParametro(par.descricao, par.nome, par.grupo, par.padrao)) ++r.criados;
    } catch (const data::RegraViolada& e) {
        r.fim = QTime::currentTime();
        r.mensagem = e.mensagem();
        return r;
    }
    r.fim = QTime::currentTime();
    r.concluida = true;
    // The message holds the count and the start and end times as hh:mm:ss, on separate lines.
    r.mensagem = QStringLiteral("Parametros Gerados com sucesso!") + QStringLiteral("\n") + QString::number(r.criados) +
                 QStringLiteral(" itens criados,") + QStringLiteral("\n") + QStringLiteral("Inicio: ") +
                 r.inicio.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" final: ") +
                 r.fim.toString(QStringLiteral("hh:mm:ss"));
    return r;
}

}  // namespace admin
