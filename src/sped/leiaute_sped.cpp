/*
 * Turns the two layout tables, one for records and one for fields, from CSV text into a
 * LeiauteSped. leTabelaCsv splits raw bytes into rows. deTabelas makes one RegistroLeiaute per
 * record row, deriving each parent from the order of the levels, and then attaches each field row
 * to its record through the code index. ecd9 builds the layout once from the resources under
 * ":/sped/ecd/9/" and keeps it in a function-local static. registro looks records up by code for
 * the validator.
 */
#include "sped/leiaute_sped.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace sped {

// Runs a two-state scanner. Inside quotes, commas and line breaks belong to the field and a
// doubled quote gives one quote. Outside quotes, a comma ends a field and CR or LF ends a row. For
// example, the text a,"b""c" gives the row ["a", "b\"c"].
std::vector<QStringList> leTabelaCsv(const QByteArray& bytes) {
    const QString texto = QString::fromUtf8(bytes);
    std::vector<QStringList> linhas;
    QStringList atual;
    QString campo;
    // temAlgo records whether the current row holds anything, so a row made only of separators
    // such as "," still yields ["", ""].
    bool aspas = false, temAlgo = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            if (c == u'"') {
                if (i + 1 < texto.size() && texto[i + 1] == u'"') {
                    campo += u'"';
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                campo += c;
            }
            continue;
        }
        if (c == u'"') {
            aspas = true;
            temAlgo = true;
        } else if (c == u',') {
            atual.append(campo);
            campo.clear();
            temAlgo = true;
        } else if (c == u'\n' || c == u'\r') {
            // A break with nothing since the last break makes no row. With CRLF endings, the CR
            // closes the row and the LF then finds nothing, so no empty rows appear between rows.
            if (temAlgo || !campo.isEmpty()) {
                atual.append(campo);
                linhas.push_back(atual);
            }
            atual.clear();
            campo.clear();
            temAlgo = false;
        } else {
            campo += c;
            temAlgo = true;
        }
    }
    // The last row counts even when the text does not end with a line break.
    if (temAlgo || !campo.isEmpty()) {
        atual.append(campo);
        linhas.push_back(atual);
    }
    return linhas;
}

// Reads the part after the last ':'. "0:1" gives 1, "1:12" gives 12 and "1" (no colon) gives 1,
// while "1:N" or "0:N" does not parse and gives -1.
int RegistroLeiaute::maximo() const {
    const QString fim = ocorrencia.section(u':', -1);
    bool ok = false;
    const int n = fim.toInt(&ok);
    return ok ? n : -1;
}

namespace {

// "['0', '1']", "['[1', '2', …, '10]ouVazio']": the values and whether empty is one of them.
void leValores(const QString& texto, CampoLeiaute& campo) {
    // For blank text, valores stays empty and aceitaVazio keeps its default, true. Otherwise each
    // quoted item loses "ouVazio" and its brackets, so "['[1', '2', '10]ouVazio']" gives 1, 2 and
    // 10 with aceitaVazio set.
    if (texto.trimmed().isEmpty()) return;
    static const QRegularExpression item(QStringLiteral("'([^']*)'"));
    for (auto it = item.globalMatch(texto); it.hasNext();) {
        QString v = it.next().captured(1);
        if (v.contains(QStringLiteral("ouVazio"))) v.remove(QStringLiteral("ouVazio"));
        v.remove(u'[');
        v.remove(u']');
        if (!v.isEmpty()) campo.valores.append(v.trimmed());
    }
    campo.aceitaVazio = texto.contains(QStringLiteral("ouVazio"));
}

}  // namespace

LeiauteSped LeiauteSped::deTabelas(const QByteArray& registros, const QByteArray& campos) {
    LeiauteSped l;
    const auto regs = leTabelaCsv(registros);
    // Holds, for each level, the position of the last record seen at that level. The parent of a
    // level-n record is therefore the last level-(n-1) record before it, which relies on the table
    // listing records depth-first.
    std::vector<int> ultimoPorNivel(16, -1);
    // Row 0 is the header. Rows need the columns block, code, level (column 3) and occurrence
    // (column 4); column 2 is not read.
    for (std::size_t i = 1; i < regs.size(); ++i) {
        const QStringList& r = regs[i];
        if (r.size() < 5) continue;
        RegistroLeiaute reg;
        reg.bloco = r[0].isEmpty() ? QChar() : r[0].at(0);
        reg.codigo = r[1];
        reg.nivel = r[3].toInt();
        reg.ocorrencia = r[4];
        // posicao is the index in registros_. The validator compares it to check sibling order.
        reg.posicao = static_cast<int>(l.registros_.size());
        if (reg.nivel > 0) {
            const int pai = ultimoPorNivel.at(reg.nivel - 1);
            if (pai >= 0) reg.pai = l.registros_[pai].codigo;
        }
        if (reg.nivel >= 0 && reg.nivel < 16) ultimoPorNivel[reg.nivel] = reg.posicao;
        l.indice_.insert(reg.codigo, reg.posicao);
        l.registros_.push_back(reg);
    }
    const auto cps = leTabelaCsv(campos);
    static const QRegularExpression numero(QStringLiteral("^\\d+$"));
    static const QRegularExpression parenteses(QStringLiteral("\\((\\d+)\\)"));
    // A field row names its record in column 0. It also carries field code (2), type (3), required
    // flag (4), valid values (5), size (7) and decimals (9). Fields are appended in table order,
    // which becomes their position after REG.
    for (std::size_t i = 1; i < cps.size(); ++i) {
        const QStringList& c = cps[i];
        if (c.size() < 10) continue;
        const auto it = l.indice_.constFind(c[0]);
        // Rows without a type are the notes the table carries after the last field.
        if (it == l.indice_.constEnd() || c[3].trimmed().isEmpty()) continue;
        CampoLeiaute campo;
        campo.codigo = c[2].trimmed();
        const QString tipo = c[3].trimmed();
        // Any type other than date, int or float is checked as free text.
        campo.tipo = tipo == u"date" ? CampoLeiaute::Tipo::Data
                     : tipo == u"int" ? CampoLeiaute::Tipo::Inteiro
                     : tipo == u"float" ? CampoLeiaute::Tipo::Valor
                                        : CampoLeiaute::Tipo::Texto;
        campo.obrigatorio = c[4].trimmed() == u"True";
        leValores(c[5], campo);
        // A plain number sets a maximum. A text containing "CPF" lists exact sizes in parentheses,
        // so "CPF (11) CNPJ(14)" gives [11, 14]. Any other text leaves the size free.
        const QString tamanho = c[7].trimmed();
        if (numero.match(tamanho).hasMatch()) {
            campo.tamanhoMaximo = tamanho.toInt();
        } else if (tamanho.contains(QStringLiteral("CPF"))) {
            for (auto m = parenteses.globalMatch(tamanho); m.hasNext();) campo.tamanhos.append(m.next().captured(1).toInt());
        }
        // A blank decimals column keeps the default of 2.
        if (!c[9].trimmed().isEmpty()) campo.decimais = c[9].trimmed().toInt();
        l.registros_[*it].campos.push_back(campo);
    }
    return l;
}

// The static is initialised once, even with concurrent first calls. If a resource is missing, the
// runtime_error leaves that call and the next call tries again.
const LeiauteSped& LeiauteSped::ecd9() {
    static const LeiauteSped leiaute = [] {
        auto le = [](const char* nome) {
            QFile f(QStringLiteral(":/sped/ecd/9/") + QString::fromLatin1(nome));
            if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("tabela do leiaute ausente: ") + nome);
            return f.readAll();
        };
        return deTabelas(le("registers.csv"), le("fields.csv"));
    }();
    return leiaute;
}

// The pointer refers into registros_ and lives as long as the layout. An unknown code gives
// nullptr.
const RegistroLeiaute* LeiauteSped::registro(const QString& codigo) const {
    const auto it = indice_.constFind(codigo);
    return it == indice_.constEnd() ? nullptr : &registros_[*it];
}

}  // namespace sped
