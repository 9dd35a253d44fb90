#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace fb { class Attachment; }

namespace documents {

// The owner keys (IMAGENS.TIPO) of a record's documents. The first key is the record's own:
// a document added from the record takes it.
struct ChavesDocumento {
    QStringList chaves;
    bool vazia() const { return chaves.isEmpty(); }
    QString principal() const { return chaves.value(0); }
};

// A posting's keys: "contabil" + number, the header's IMAGEM key, and, for a posting generated
// from the finance module, the source's key ("CC" + movement for a mark "F" + movement,
// "CPR" + title for a mark "CPR" + title) with the keys GET_IMAGE_KEYS returns for that source
// on `financeiro` (none without a finance connection). Marks of other origins (payroll, stock,
// closing) name no finance record and add nothing.
ChavesDocumento chavesDoLancamento(int numero, const QString& imagem, const QString& importado,
                                   fb::Attachment* financeiro);
// What GET_IMAGE_KEYS returns for a movement or a title (one of them null).
QStringList chavesDoFinanceiro(fb::Attachment& financeiro, std::optional<int> movimento, std::optional<int> titulo);

// "empresa" for company 1 (or below), else "empresa" + code.
QString chaveDaEmpresa(int codigo);
// "USUARIO" + code.
QString chaveDoUsuario(int codigo);
// The finance import's page: the title ("CPR" + title), its stock entry ("EST1" + entry, or
// "EST10" when none) and the movement ("CC" + movement); absent parts are left out.
ChavesDocumento chavesDaImportacao(std::optional<int> titulo, std::optional<int> estoque, std::optional<int> movimento);

}  // namespace documents
