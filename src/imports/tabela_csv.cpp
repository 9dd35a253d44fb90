/*
 * Splits ';'-separated UTF-8 text into records one at a time and builds a TabelaCsv whose first
 * non-blank record, trimmed and upper-cased, names the columns. leArquivo reads and decodes the
 * file, deTexto drives proximoRegistro and numbers each record by the line it starts on, and the
 * lookups then find fields by header name.
 */
#include "imports/tabela_csv.h"

#include <QFile>

#include "data/regra_violada.h"

namespace imports {

namespace {

// Splits one record; `texto` is advanced past the record's end (quoted fields may span lines).
QStringList proximoRegistro(const QString& texto, qsizetype& pos, int& linhasConsumidas) {
    QStringList campos;
    QString atual;
    bool aspas = false;
    linhasConsumidas = 1;
    while (pos < texto.size()) {
        const QChar c = texto.at(pos++);
        if (aspas) {
            if (c == u'"') {
                if (pos < texto.size() && texto.at(pos) == u'"') {
                    atual += u'"';
                    ++pos;
                } else {
                    aspas = false;
                }
            } else {
                // A line break inside quotes stays in the field; a '\r' before it is kept too, as
                // only unquoted '\r' is dropped.
                if (c == u'\n') ++linhasConsumidas;
                atual += c;
            }
        } else if (c == u'"' && atual.trimmed().isEmpty()) {
            atual.clear();
            aspas = true;
        } else if (c == u';') {
            campos << atual;
            atual.clear();
        } else if (c == u'\n') {
            // pos is already past the '\n', so the next call starts on the following line.
            break;
        } else if (c != u'\r') {
            atual += c;
        }
    }
    // The last field is always added, so an empty line gives one empty field, which vazio then
    // skips.
    campos << atual;
    return campos;
}

bool vazio(const QStringList& campos) {
    for (const QString& c : campos)
        if (!c.trimmed().isEmpty()) return false;
    return true;
}

}  // namespace

TabelaCsv TabelaCsv::leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw data::RegraViolada(QStringLiteral("Não foi possível ler o arquivo ") + caminho + QStringLiteral(": ") +
                           f.errorString());
    QByteArray dados = f.readAll();
    // Only the three-byte UTF-8 mark is removed; fromUtf8 turns invalid sequences into replacement
    // characters instead of failing.
    if (dados.startsWith("\xEF\xBB\xBF")) dados.remove(0, 3);
    return deTexto(QString::fromUtf8(dados));
}

TabelaCsv TabelaCsv::deTexto(const QString& texto) {
    TabelaCsv t;
    qsizetype pos = 0;
    int linha = 1;
    bool temCabecalho = false;
    while (pos < texto.size()) {
        int consumidas = 1;
        // Taken before the call advances linha, so a row keeps the number of its first line.
        const int inicio = linha;
        QStringList campos = proximoRegistro(texto, pos, consumidas);
        linha += consumidas;
        if (vazio(campos)) continue;
        if (!temCabecalho) {
            for (QString& c : campos) c = c.trimmed().toUpper();
            t.cabecalho_ = campos;
            temCabecalho = true;
        } else {
            t.linhas_.push_back({inicio, campos});
        }
    }
    if (!temCabecalho) throw data::RegraViolada(QStringLiteral("Arquivo vazio: falta a linha de cabeçalho com os nomes das colunas."));
    return t;
}

std::optional<int> TabelaCsv::coluna(const QString& nome) const {
    const int i = static_cast<int>(cabecalho_.indexOf(nome.toUpper()));
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

// Missing columns are reported first, then unknown, then repeated; conhecidas is compared
// case-sensitively with the upper-cased header.
void TabelaCsv::exigeColunas(const QStringList& obrigatorias, const QStringList& conhecidas) const {
    for (const QString& nome : obrigatorias)
        if (!coluna(nome))
            throw data::RegraViolada(QStringLiteral("Linha 1: falta a coluna obrigatória ") + nome + QStringLiteral("."));
    for (const QString& nome : cabecalho_)
        if (!conhecidas.contains(nome))
            throw data::RegraViolada(QStringLiteral("Linha 1: coluna desconhecida \"") + nome + QStringLiteral("\"."));
    for (int i = 0; i < cabecalho_.size(); ++i)
        if (cabecalho_.indexOf(cabecalho_.at(i)) != i)
            throw data::RegraViolada(QStringLiteral("Linha 1: coluna repetida ") + cabecalho_.at(i) + QStringLiteral("."));
}

QString TabelaCsv::campo(const LinhaCsv& linha, const QString& nome) const {
    const auto i = coluna(nome);
    return i && *i < linha.campos.size() ? linha.campos.at(*i).trimmed() : QString();
}

QDate dataDoCampo(const QString& texto, const QString& coluna) {
    if (texto.isEmpty()) return {};
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw data::RegraViolada(QStringLiteral("data inválida em ") + coluna + QStringLiteral(": \"") + texto +
                           QStringLiteral("\" (use dd/mm/aaaa)."));
    return d;
}

std::optional<int> inteiroDoCampo(const QString& texto, const QString& coluna) {
    if (texto.isEmpty()) return std::nullopt;
    bool ok = false;
    // A value beyond int's range also fails and throws.
    const int v = texto.toInt(&ok);
    if (!ok)
        throw data::RegraViolada(QStringLiteral("número inválido em ") + coluna + QStringLiteral(": \"") + texto +
                           QStringLiteral("\"."));
    return v;
}

QString mensagemDaLinha(int linha, const QString& mensagem) {
    QString texto = mensagem;
    // "\r\n" goes first so it yields one " - ".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" - "));
    texto.replace(u'\r', QStringLiteral(" - "));
    texto.replace(u'\n', QStringLiteral(" - "));
    return QStringLiteral("Linha %1: ").arg(linha) + texto;
}

}  // namespace imports
