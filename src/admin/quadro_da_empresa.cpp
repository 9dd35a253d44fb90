#include "admin/quadro_da_empresa.h"

#include "data/common/documentos.h"
#include "data/session/dados.h"
#include "data/session/parametros.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace admin {

// Fills a report page frame from one read-only transaction: the company's row, the user's name,
// and the CabecalhoSimples parameter.
report_engine::PageFrameInfo quadroDaEmpresa(fb::Attachment& fatura, int empresa, int usuario) {
    report_engine::PageFrameInfo info;
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    // FIRST 1 over CODIGO IN (:E, 1), ordered with the requested code first, prefers that company
    // and falls back to company 1. Example: empresa 7 missing gives company 1's row. If neither
    // exists, the fields keep their defaults.
    fb::Statement st(fatura, tx,
                     QStringLiteral("SELECT FIRST 1 RAZAOSOCIAL, ENDERECO, CIDADE, CNPJ, TELEFONE, EMAIL, LOGO, "
                                    "CORRELATORIO, CORRELATORIO1 FROM EMPRESAS WHERE CODIGO IN (:E, 1) "
                                    "ORDER BY CASE WHEN CODIGO = :E THEN 0 ELSE 1 END"));
    st.bind("E", empresa);
    auto rs = st.executeQuery();
    if (rs.next()) {
        info.razaoSocial = rs.text("RAZAOSOCIAL");
        info.endereco = rs.text("ENDERECO");
        info.cidade = rs.text("CIDADE");
        info.cnpj = data::FormataCNPJ(rs.text("CNPJ"));
        info.telefone = rs.text("TELEFONE");
        info.email = rs.text("EMAIL");
        info.logo = rs.getBytes("LOGO").value_or(QByteArray());
        info.corRelatorio = rs.text("CORRELATORIO");
        info.corRelatorio1 = rs.text("CORRELATORIO1");
    }
    fb::Statement nome(fatura, tx, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :U"));
    nome.bind("U", usuario);
    auto rn = nome.executeQuery();
    if (rn.next()) info.userName = rn.text(0);
    // Only the exact trimmed value "S" turns the simple header on; "s" or "N" leave it off.
    info.cabecalhoSimples =
        data::LerParametroSistema(fatura, QStringLiteral("CONTABIL"), QStringLiteral("CabecalhoSimples")).trimmed() ==
        QStringLiteral("S");
    return info;
}

report_engine::PageFrameInfo quadroDaSessao(const data::Dados& dados) {
    // A session company without a CODIGO falls back to company 1.
    const int empresa = int(dados.empresa().inteiro(QStringLiteral("CODIGO")).value_or(1));
    return quadroDaEmpresa(dados.fatura(), empresa, dados.usuarioEmUso());
}

}  // namespace admin
