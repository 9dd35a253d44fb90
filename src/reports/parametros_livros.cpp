/*
 * Reads the books' parameters stored under system CONTABIL, trimming each value. It also picks the
 * account mask, falling back to kMascaraPadrao when the stored mask is blank.
 */
#include "reports/parametros_livros.h"

#include "data/session/parametros.h"
#include "reports/mascara_contas.h"

namespace reports {

QString ParametrosLivros::mascara() const {
    return mascaraContabil.trimmed().isEmpty() ? kMascaraPadrao : mascaraContabil.trimmed();
}

ParametrosLivros lerParametrosLivros(fb::Attachment& fatura) {
    auto p = [&fatura](const char* nome) {
        return data::LerParametroSistema(fatura, QStringLiteral("CONTABIL"), QString::fromLatin1(nome)).trimmed();
    };
    ParametrosLivros r;
    r.mascaraContabil = p("mascaracontabil");
    // Only an exact "S" after trimming sets the flag; any other value, lowercase "s" included,
    // leaves it false.
    r.naoMudaCorNegativo = p("NaoMudaCorNegativo") == QStringLiteral("S");
    r.codigoResultado = p("CodigoResutado");
    r.contabilResultado = p("ContabilResultado");
    r.nomeResultado = p("NomeResultado");
    r.nomeContador = p("nomecontador");
    r.crcContador = p("crccontador");
    r.cpfContador = p("cpfcontador");
    r.documentoContador = p("documentocontador");
    r.nomeDiretor = p("nomediretor");
    r.descricaoDiretor = p("descricaodiretor");
    r.cpfDiretor = p("cpfdiretor");
    r.documentoDiretor = p("documentodiretor");
    r.nomeTesoureiro = p("nometesoureiro");
    r.descricaoTesoureiro = p("descricaotesoureiro");
    r.documentoTesoureiro = p("documentotesoureiro");
    return r;
}

}  // namespace reports
