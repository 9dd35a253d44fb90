/*
 * Checks an ECD against layout 9 in passes over one list of records built from the physical lines.
 * leRegistros groups lines into records, joining a multi-line J800 or J801. confereForma checks
 * every field against the layout table and marks as valido the records whose field count fits, and
 * the later passes read only those records. confereEstrutura walks a stack of open parents to
 * check order, hierarchy, occurrence limits and mandatory children. confereContagens checks block
 * counts, QTD_LIN and the 9900 table. confereEscrituracao checks the chart, monthly balances,
 * postings, balance sheet and closing entries. Fields are split on demand from the caller's line
 * vector, which must outlive roda.
 */
#include "sped/validador_ecd.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <optional>

#include "sped/leiaute_sped.h"

namespace sped {

namespace {

// One record of the file; its fields are split from the file's lines when a check needs them,
// so a file of hundreds of thousands of lines is checked without a copy of its fields.
struct Registro {
    qint64 linha = 0;    // first physical line
    std::size_t indice = 0;  // in the file's lines
    int fisicas = 1;     // lines it takes (a J800 document may take several)
    QString codigo;
    bool bemFormado = false;  // "|" at both ends
    bool valido = false;      // form accepted: fields can be read by position
};

// Amount in cents: digits, optionally a comma and up to `decimais` digits, optional minus.
std::optional<qint64> centavos(const QString& texto, int decimais = 2) {
    // Examples, in cents: "1234,5" gives 123450 and "-0,07" gives -7. "12,340" with 3 decimals
    // gives 1234, but "12,345" gives nullopt because only zeros may follow the cents. "12," and
    // "1.234,00" also give nullopt.
    if (texto.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool negativo = false;
    if (texto[0] == u'-') {
        negativo = true;
        i = 1;
    }
    qint64 inteiro = 0;
    int digitos = 0;
    for (; i < texto.size() && texto[i].isDigit(); ++i, ++digitos) {
        if (inteiro > 9'000'000'000'000'000LL / 10) return std::nullopt;
        inteiro = inteiro * 10 + texto[i].digitValue();
    }
    if (digitos == 0) return std::nullopt;
    qint64 fracao = 0;
    int casas = 0;
    if (i < texto.size()) {
        if (texto[i] != u',') return std::nullopt;
        ++i;
        for (; i < texto.size() && texto[i].isDigit(); ++i, ++casas) {
            if (casas >= 2) {
                if (texto[i] != u'0') return std::nullopt;  // beyond cents: only zeros count here
                continue;
            }
            fracao = fracao * 10 + texto[i].digitValue();
        }
        if (i < texto.size() || casas == 0 || casas > decimais) return std::nullopt;
    }
    // Scales a short fraction up to cents: "5,5" has one place, so 5 becomes 50 and the result is
    // 550.
    for (int c = std::min(casas, 2); c < 2; ++c) fracao *= 10;
    const qint64 v = inteiro * 100 + fracao;
    return negativo ? -v : v;
}

QDate dataDe(const QString& texto) {
    // Accepts exactly eight digits in ddmmyyyy form. fromString also returns an invalid date for a
    // day the calendar lacks.
    if (texto.size() != 8) return {};
    for (QChar c : texto)
        if (!c.isDigit()) return {};
    return QDate::fromString(texto, QStringLiteral("ddMMyyyy"));
}

// Shows cents as the file writes them: -7 gives "-0,07" and 123450 gives "1234,50".
QString formataCentavos(qint64 c) {
    const bool neg = c < 0;
    const qint64 a = neg ? -c : c;
    return QStringLiteral("%1%2,%3").arg(neg ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QChar(u'0'));
}

// Signed by its D/C indicator.
qint64 comSinal(qint64 v, const QString& dc) { return dc == u"C" ? -v : v; }

class Validador {
public:
    explicit Validador(const LeiauteSped& l) : leiaute_(l) {}

    // The order matters. Records must exist before any check, confereForma sets valido for the
    // later passes, and the sort is stable so errors on one line keep the order they were found
    // in. erros_ is moved out, so a Validador serves one run.
    std::vector<ErroSped> roda(const std::vector<QByteArray>& fisicas) {
        fisicas_ = &fisicas;
        leRegistros(fisicas);
        for (Registro& r : registros_) confereForma(r);
        confereEstrutura();
        confereContagens(static_cast<qint64>(fisicas.size()));
        confereEscrituracao();
        std::stable_sort(erros_.begin(), erros_.end(),
                         [](const ErroSped& a, const ErroSped& b) { return a.linha < b.linha; });
        return std::move(erros_);
    }

private:
    void erro(qint64 linha, const QString& reg, const QString& msg) { erros_.push_back({linha, reg, msg}); }

    // Lines are numbered from 1. A record starting with |J800| or |J801| absorbs the following
    // lines up to one ending "FIM|", or up to the last line, and the loop index jumps past them.
    void leRegistros(const std::vector<QByteArray>& fisicas) {
        registros_.reserve(fisicas.size());
        for (std::size_t i = 0; i < fisicas.size(); ++i) {
            Registro r;
            r.linha = static_cast<qint64>(i) + 1;
            r.indice = i;
            const QByteArray& l = fisicas[i];
            // J800 carries a whole RTF document, which may take several lines up to J800FIM.
            if (l.startsWith("|J800|") || l.startsWith("|J801|")) {
                while (!fisicas[i].endsWith("FIM|") && i + 1 < fisicas.size()) {
                    ++i;
                    ++r.fisicas;
                }
            }
            const QByteArray& ultima = fisicas[i];
            // Well-formed means the first line starts with '|' and the last line of the record
            // ends with '|'.
            r.bemFormado = l.size() >= 2 && l.startsWith('|') && ultima.endsWith('|');
            const qsizetype inicio = l.startsWith('|') ? 1 : 0;
            const qsizetype fim = l.indexOf('|', inicio);
            // The code is the text between the first and second '|'. A malformed line keeps only
            // its first four characters, for the error message.
            r.codigo = QString::fromLatin1(l.mid(inicio, fim < 0 ? -1 : fim - inicio));
            if (!r.bemFormado) {
                r.codigo = r.codigo.left(4);
                erro(r.linha, r.codigo, QStringLiteral("A linha deve começar e terminar com \"|\"."));
            }
            registros_.push_back(std::move(r));
        }
    }

    // The fields after REG.
    QStringList camposDe(const Registro& r) const {
        // Rejoins a multi-line record with CRLF, drops the outer bars and splits. "|I010|G|9.00|"
        // gives ["G", "9.00"] once REG is removed.
        if (!r.bemFormado) return {};
        QString texto = QString::fromLatin1((*fisicas_)[r.indice]);
        for (int k = 1; k < r.fisicas; ++k) texto += QLatin1String("\r\n") + QString::fromLatin1((*fisicas_)[r.indice + k]);
        QStringList partes = texto.mid(1, texto.size() - 2).split(u'|');
        partes.removeFirst();
        return partes;
    }

    void confereForma(Registro& r) {
        if (!r.bemFormado) return;  // already reported
        const QStringList campos = camposDe(r);
        // An unknown code, or a field count that differs from the layout, gives one error and
        // leaves valido false. No field is then checked, and later passes skip the record.
        const RegistroLeiaute* def = leiaute_.registro(r.codigo);
        if (!def) {
            erro(r.linha, r.codigo, QStringLiteral("Registro %1 não existe no leiaute 9 da ECD.").arg(r.codigo));
            return;
        }
        if (campos.size() != static_cast<qsizetype>(def->campos.size())) {
            erro(r.linha, r.codigo,
                 QStringLiteral("O registro tem %1 campos; o leiaute pede %2.")
                     .arg(campos.size() + 1)
                     .arg(def->campos.size() + 1));
            return;
        }
        r.valido = true;
        for (std::size_t i = 0; i < def->campos.size(); ++i) {
            const CampoLeiaute& c = def->campos[i];
            const QString& v = campos[static_cast<qsizetype>(i)];
            // Fields are numbered with REG as field 1, so the first field after REG is field 2.
            const QString nome = QStringLiteral("%1 (campo %2)").arg(c.codigo).arg(i + 2);
            // An empty value is checked only for being required. Type, size and value-list checks
            // apply only to non-empty values.
            if (v.isEmpty()) {
                if (c.obrigatorio) erro(r.linha, r.codigo, QStringLiteral("%1 é obrigatório e está vazio.").arg(nome));
                continue;
            }
            switch (c.tipo) {
            case CampoLeiaute::Tipo::Data:
                if (!dataDe(v).isValid())
                    erro(r.linha, r.codigo, QStringLiteral("%1 não é uma data ddmmaaaa válida: \"%2\".").arg(nome, v));
                break;
            case CampoLeiaute::Tipo::Inteiro: {
                // Integers are digits only, so a sign or separator fails.
                bool ok = !v.isEmpty();
                for (QChar ch : v) ok = ok && ch.isDigit();
                if (!ok) erro(r.linha, r.codigo, QStringLiteral("%1 deve ser um número inteiro: \"%2\".").arg(nome, v));
                break;
            }
            case CampoLeiaute::Tipo::Valor:
                if (!centavos(v, c.decimais))
                    erro(r.linha, r.codigo,
                         QStringLiteral("%1 deve ser um valor com vírgula decimal e até %2 casas: \"%3\".")
                             .arg(nome)
                             .arg(c.decimais)
                             .arg(v));
                break;
            case CampoLeiaute::Tipo::Texto:
                break;
            }
            if (c.tamanhoMaximo > 0) {
                qsizetype tamanho = v.size();
                // For amounts, the comma and minus sign do not count, so "-1234,56" has size 6.
                if (c.tipo == CampoLeiaute::Tipo::Valor) tamanho -= v.count(u',') + v.count(u'-');
                if (tamanho > c.tamanhoMaximo)
                    erro(r.linha, r.codigo,
                         QStringLiteral("%1 tem %2 caracteres; o máximo é %3.").arg(nome).arg(tamanho).arg(c.tamanhoMaximo));
            }
            // With exact sizes [11, 14], only values of 11 or 14 characters pass.
            if (!c.tamanhos.isEmpty() && !c.tamanhos.contains(static_cast<int>(v.size())))
                erro(r.linha, r.codigo, QStringLiteral("%1 tem tamanho inválido: \"%2\".").arg(nome, v));
            if (!c.valores.isEmpty() && !c.valores.contains(v))
                erro(r.linha, r.codigo,
                     QStringLiteral("%1 tem valor inválido \"%2\"; valores válidos: %3.")
                         .arg(nome, v, c.valores.join(QStringLiteral(", "))));
        }
        // The version field of I010 must name layout 9, because the rules here come from that
        // layout's tables.
        if (r.codigo == u"I010" && campos.value(1) != u"9.00")
            erro(r.linha, r.codigo,
                 QStringLiteral("COD_VER_LC (campo 3) \"%1\": este validador confere o leiaute 9 (\"9.00\").")
                     .arg(campos.value(1)));
    }

    // Order and hierarchy: each record under the record the layout hangs it from, siblings in
    // the layout's order, occurrences within their limits.
    void confereEstrutura() {
        // Describes one open record on the stack: its layout definition, its line, the count of
        // each child code seen under it, and the highest layout position among those children.
        struct Nivel {
            const RegistroLeiaute* def;
            qint64 linha;
            QHash<QString, int> filhos;
            int ultimaPosicao = -1;
        };
        std::vector<Nivel> pilha;
        QSet<QChar> blocosSemDados;
        QChar blocoAtual;
        for (std::size_t i = 0; i < registros_.size(); ++i) {
            const Registro& r = registros_[i];
            const RegistroLeiaute* def = leiaute_.registro(r.codigo);
            if (!def) continue;
            // 0000 must be the first record, and any record other than 0000 at the top is
            // reported.
            if (i == 0 && r.codigo != u"0000") erro(r.linha, r.codigo, QStringLiteral("O arquivo deve começar pelo registro 0000."));
            if (r.codigo == u"0000" && i != 0) erro(r.linha, r.codigo, QStringLiteral("O registro 0000 deve ser a primeira linha."));
            if (r.codigo == u"9999" && i + 1 != registros_.size())
                erro(r.linha, r.codigo, QStringLiteral("O registro 9999 deve ser a última linha."));
            // An opening record (code ending in 001 at level 1) whose first field is "1" marks its
            // block as without data. Any record of level 2 or more in that block is then an error,
            // and fechaNivel demands no children there.
            if (r.codigo.endsWith(QLatin1String("001")) && def->nivel == 1 && r.valido && camposDe(r).value(0) == u"1")
                blocosSemDados.insert(def->bloco);
            if (def->bloco != blocoAtual) blocoAtual = def->bloco;
            if (blocosSemDados.contains(def->bloco) && def->nivel >= 2)
                erro(r.linha, r.codigo,
                     QStringLiteral("O bloco %1 foi aberto sem dados (IND_DAD = 1) mas tem o registro %2.")
                         .arg(def->bloco)
                         .arg(r.codigo));
            while (!pilha.empty() && pilha.back().def->nivel >= def->nivel) fechaNivel(pilha.back(), blocosSemDados), pilha.pop_back();
            // The stack has already been popped to below this record's level, closing each popped
            // record. A level-0 record starts a fresh stack.
            if (def->nivel == 0) {
                if (!pilha.empty()) pilha.clear();
                pilha.push_back({def, r.linha, {}, -1});
                continue;
            }
            // The parent must be the top of the stack. A misplaced record is not pushed, so its
            // own children are reported as out of place too.
            if (pilha.empty() || pilha.back().def->codigo != def->pai) {
                erro(r.linha, r.codigo,
                     QStringLiteral("O registro %1 está fora de lugar: deve vir sob o registro %2.").arg(r.codigo, def->pai));
                continue;
            }
            Nivel& pai = pilha.back();
            // ultimaPosicao keeps the highest position seen. A record earlier in the layout than a
            // sibling already met is out of order, and only that record is reported.
            if (def->posicao < pai.ultimaPosicao)
                erro(r.linha, r.codigo,
                     QStringLiteral("O registro %1 está fora da ordem do leiaute (depois de registros que o seguem).")
                         .arg(r.codigo));
            pai.ultimaPosicao = std::max(pai.ultimaPosicao, def->posicao);
            // The excess is reported once, when the count first passes the maximum: with maximum
            // 1, the second occurrence is reported and the third is not.
            const int n = ++pai.filhos[r.codigo];
            const int maximo = def->maximo();
            if (maximo > 0 && n == maximo + 1)
                erro(r.linha, r.codigo,
                     QStringLiteral("O registro %1 ocorre mais de %2 vez(es) sob o registro %3.").arg(r.codigo).arg(maximo).arg(def->pai));
            pilha.push_back({def, r.linha, {}, -1});
        }
        while (!pilha.empty()) fechaNivel(pilha.back(), blocosSemDados), pilha.pop_back();
        if (registros_.empty() || registros_.back().codigo != u"9999")
            erro(registros_.empty() ? 1 : registros_.back().linha, QString(), QStringLiteral("Falta o registro 9999 no fim do arquivo."));
    }

    // The records a parent must hold once ("1" / "1:1").
    template <typename N> void fechaNivel(const N& nivel, const QSet<QChar>& semDados) {
        // Each layout child with occurrence exactly "1" must have appeared under the closed
        // record. Records of a block without data are spared, except 0000.
        if (nivel.def->codigo != u"0000" && semDados.contains(nivel.def->bloco) && nivel.def->nivel >= 1) return;
        for (const RegistroLeiaute& filho : leiaute_.registros()) {
            if (filho.pai != nivel.def->codigo || filho.ocorrencia != u"1") continue;
            if (semDados.contains(filho.bloco) && filho.nivel >= 2) continue;
            if (!nivel.filhos.contains(filho.codigo))
                erro(nivel.linha, nivel.def->codigo,
                     QStringLiteral("Falta o registro obrigatório %1 sob o registro %2.").arg(filho.codigo, nivel.def->codigo));
        }
    }

    // porTipo counts every record, including malformed ones. linhasDoBloco adds physical lines by
    // the code's first character as a running total. At a closing record it therefore covers the
    // whole block so far, the closing record included: I001, three records and I990 make 5.
    void confereContagens(qint64 fisicas) {
        QHash<QString, qint64> porTipo;
        QHash<QChar, qint64> linhasDoBloco;  // physical lines
        QHash<QString, qint64> contados;     // 9900
        QHash<QString, qint64> linha9900;
        for (std::size_t i = 0; i < registros_.size(); ++i) {
            const Registro& r = registros_[i];
            ++porTipo[r.codigo];
            const QChar bloco = r.codigo.isEmpty() ? QChar() : r.codigo.at(0);
            linhasDoBloco[bloco] += r.fisicas;
            if (!r.valido) continue;
            // This matches the four-character closing records other than 9990, such as I990 and
            // J990. Their first field must equal the block's line count.
            if (r.codigo.endsWith(QLatin1String("990")) && r.codigo != u"9990" && r.codigo.size() == 4) {
                const qint64 n = camposDe(r).value(0).toLongLong();
                if (n != linhasDoBloco.value(bloco))
                    erro(r.linha, r.codigo,
                         QStringLiteral("O bloco %1 tem %2 linhas; o registro %3 informa %4.")
                             .arg(bloco)
                             .arg(linhasDoBloco.value(bloco))
                             .arg(r.codigo)
                             .arg(n));
            }
            // 9900 maps a record code to its stated count. A repeated code is reported, and the
            // last count is the one compared.
            if (r.codigo == u"9900") {
                const QStringList f = camposDe(r);
                const QString tipo = f.value(0);
                if (contados.contains(tipo))
                    erro(r.linha, r.codigo, QStringLiteral("O registro %1 aparece mais de uma vez no 9900.").arg(tipo));
                contados.insert(tipo, f.value(1).toLongLong());
                linha9900.insert(tipo, r.linha);
            }
        }
        // Block 9 is checked once it is complete: 9990 counts itself and 9999.
        for (const Registro& r : registros_) {
            // The second pass runs after all lines are counted. 9990 is compared with all of block
            // 9, 9999 included. The QTD_LIN of 9999 (field 0), I030 (field 3) and J900 (field 4)
            // must equal the file's physical line count.
            if (!r.valido) continue;
            if (r.codigo != u"9990" && r.codigo != u"9999" && r.codigo != u"I030" && r.codigo != u"J900") continue;
            const QStringList f = camposDe(r);
            if (r.codigo == u"9990" && f.value(0).toLongLong() != linhasDoBloco.value(u'9'))
                erro(r.linha, r.codigo,
                     QStringLiteral("O bloco 9 tem %1 linhas; o registro 9990 informa %2.")
                         .arg(linhasDoBloco.value(u'9'))
                         .arg(f.value(0)));
            const bool total = r.codigo == u"9999" || r.codigo == u"I030" || r.codigo == u"J900";
            if (total) {
                const int campo = r.codigo == u"9999" ? 0 : r.codigo == u"I030" ? 3 : 4;
                if (f.value(campo).toLongLong() != fisicas)
                    erro(r.linha, r.codigo,
                         QStringLiteral("QTD_LIN informa %1 linhas; o arquivo tem %2.").arg(f.value(campo)).arg(fisicas));
            }
        }
        // Each layout-known code in the file needs a 9900 with its exact count; a missing entry is
        // reported at the last line. Codes unknown to the layout were already reported by
        // confereForma.
        for (auto it = porTipo.constBegin(); it != porTipo.constEnd(); ++it) {
            if (!leiaute_.registro(it.key())) continue;
            if (!contados.contains(it.key())) {
                erro(fisicas, QStringLiteral("9900"), QStringLiteral("Falta o registro 9900 do registro %1.").arg(it.key()));
            } else if (contados.value(it.key()) != it.value()) {
                erro(linha9900.value(it.key()), QStringLiteral("9900"),
                     QStringLiteral("O registro %1 aparece %2 vez(es); o 9900 informa %3.")
                         .arg(it.key())
                         .arg(it.value())
                         .arg(contados.value(it.key())));
            }
        }
        // The reverse check: a 9900 entry for a code that never appears in the file.
        for (auto it = contados.constBegin(); it != contados.constEnd(); ++it)
            if (!porTipo.contains(it.key()))
                erro(linha9900.value(it.key()), QStringLiteral("9900"),
                     QStringLiteral("O 9900 informa o registro %1, que não está no arquivo.").arg(it.key()));
    }

    struct Conta {
        int nivel = 0;
        QString indicador;
        QString natureza;
    };

    // Reports an account absent from I050, or one whose indicator is not "A". Since contas_ fills
    // in file order, an account must be declared before it is used. Returns nullptr only when the
    // account is absent.
    const Conta* contaAnalitica(const Registro& r, const QString& codigo) {
        const auto it = contas_.constFind(codigo);
        if (it == contas_.constEnd()) {
            erro(r.linha, r.codigo, QStringLiteral("A conta %1 não está no plano de contas (I050).").arg(codigo));
            return nullptr;
        }
        if (it->indicador != u"A")
            erro(r.linha, r.codigo, QStringLiteral("A conta %1 é sintética; o registro pede uma conta analítica.").arg(codigo));
        return &*it;
    }

    // Makes one pass over the valid records with running state. The lambdas close a posting, a
    // monthly period or a balance sheet when the next one begins, and once more after the last
    // record.
    void confereEscrituracao() {
        QDate inicio, fim;
        // Monthly balances.
        struct Periodo {
            QDate ini, fin;
        };
        std::vector<Periodo> periodos;
        QHash<QString, qint64> finalAnterior, finalAtual;
        QHash<QString, qint64> finalAnteriorVisto;
        struct Movimento {
            qint64 linha;
            qint64 debito = 0, credito = 0;
        };
        std::vector<QHash<QString, Movimento>> movimentoI155;
        std::vector<QHash<QString, std::pair<qint64, qint64>>> movimentoI250;
        qint64 linhaI150 = 0;
        bool temI200 = false;
        QString escrituracao;  // I010 IND_ESC
        qint64 somaIni = 0, somaFin = 0, somaDeb = 0, somaCre = 0;
        // Postings.
        const Registro* i200 = nullptr;
        QString i200Numero, i200Valor;
        qint64 somaD = 0, somaC = 0;
        bool encerramento = false;
        int periodoDoLancamento = -1;
        QHash<QString, qint64> encerrado;  // account -> signed sum of its closing lines
        QSet<QDate> datasResultado;
        struct SaldoI355 {
            qint64 linha;
            qint64 valor;
        };
        QMap<QString, SaldoI355> saldosI355;
        // Balance sheet.
        qint64 ativoIni = 0, ativoFin = 0, linhaJ005 = 0;
        bool temJ100 = false;

        // An I200's value must equal both the debit and the credit sums of its I250 lines. A value
        // of 100,00 with debits of 100,00 and credits of 90,00 is reported. An unreadable value
        // skips the check.
        auto fechaLancamento = [&] {
            if (!i200) return;
            const auto valor = centavos(i200Valor);
            if (valor && (*valor != somaD || *valor != somaC))
                erro(i200->linha, i200->codigo,
                     QStringLiteral("Lançamento %1 de %2: débitos %3 e créditos %4 nas partidas (I250) para o valor %5.")
                         .arg(i200Numero, formataCentavos(*valor), formataCentavos(somaD), formataCentavos(somaC),
                              formataCentavos(*valor)));
            i200 = nullptr;
            somaD = somaC = 0;
        };
        // Called at each new I150 with the previous I150's line, and at the end. For books G and
        // R, the signed initial and final balances must each sum to zero and debits must equal
        // credits.
        auto fechaPeriodo = [&](qint64 linha) {
            // Books G and R hold the whole chart: each month's balances and movements net to zero.
            if (!periodos.empty() && (escrituracao == u"G" || escrituracao == u"R")) {
                if (somaIni != 0)
                    erro(linha, QStringLiteral("I150"),
                         QStringLiteral("A soma dos saldos iniciais do período (I155) é %1, não zero.").arg(formataCentavos(somaIni)));
                if (somaFin != 0)
                    erro(linha, QStringLiteral("I150"),
                         QStringLiteral("A soma dos saldos finais do período (I155) é %1, não zero.").arg(formataCentavos(somaFin)));
                if (somaDeb != somaCre)
                    erro(linha, QStringLiteral("I150"),
                         QStringLiteral("Os débitos do período (I155) somam %1 e os créditos %2.")
                             .arg(formataCentavos(somaDeb), formataCentavos(somaCre)));
            }
            somaIni = somaFin = somaDeb = somaCre = 0;
            // finalAnterior and finalAtual have not yet rotated here, so they hold the two periods
            // before the new I150. At the third I150 they hold the first and second periods, and
            // any non-zero final balance of the first missing from the second is reported.
            if (periodos.size() >= 2) {
                for (auto it = finalAnterior.constBegin(); it != finalAnterior.constEnd(); ++it)
                    if (it.value() != 0 && !finalAtual.contains(it.key()))
                        erro(linha, QStringLiteral("I150"),
                             QStringLiteral("A conta %1 fechou o período anterior com saldo %2 e falta no período de %3.")
                                 .arg(it.key(), formataCentavos(it.value()), periodos.back().ini.toString(u"dd/MM/yyyy")));
            }
        };
        // Sums signed J100 amounts for lines whose third field is "1", with debits positive and
        // credits negative. A sheet that balances nets to zero at both start and end; any
        // remainder is reported at its J005.
        auto fechaJ005 = [&] {
            if (temJ100 && (ativoIni != 0 || ativoFin != 0))
                erro(linhaJ005, QStringLiteral("J005"),
                     QStringLiteral("Balanço patrimonial (J100): o ativo difere do passivo mais o patrimônio líquido em %1 "
                                    "no início e %2 no fim.")
                         .arg(formataCentavos(ativoIni), formataCentavos(ativoFin)));
            ativoIni = ativoFin = 0;
            temJ100 = false;
        };

        for (const Registro& r : registros_) {
            if (!r.valido) continue;
            const QString& c = r.codigo;
            // Records not listed here are not read, but they still close an open posting.
            static const QSet<QString> usados = {"0000", "I010", "I050", "I150", "I155", "I200", "I250", "I300",
                                                 "I310", "I350", "I355", "J005", "J100"};
            if (!usados.contains(r.codigo)) {
                if (r.codigo != u"I250") fechaLancamento();
                continue;
            }
            const QStringList f = camposDe(r);
            if (c != u"I250") fechaLancamento();
            if (c == u"0000") {
                // The file's start and end dates sit in the second and third fields of 0000.
                inicio = dataDe(f.value(1));
                fim = dataDe(f.value(2));
                if (inicio.isValid() && fim.isValid() && inicio > fim)
                    erro(r.linha, c, QStringLiteral("A data inicial é posterior à data final."));
            } else if (c == u"I010") {
                escrituracao = f.value(0);
            } else if (c == u"I050") {
                // I050 fields by position: nature 1, indicator 2, level 3, code 4, superior 5. The
                // superior must already be declared, be "S", and sit one level up. A duplicate
                // code is reported and replaces the earlier entry.
                const QString codigo = f.value(4), superior = f.value(5);
                const int nivel = f.value(3).toInt();
                if (contas_.contains(codigo)) erro(r.linha, c, QStringLiteral("A conta %1 aparece mais de uma vez no I050.").arg(codigo));
                if (nivel > 1 && superior.isEmpty())
                    erro(r.linha, c, QStringLiteral("A conta %1 de nível %2 não informa a conta superior.").arg(codigo).arg(nivel));
                if (!superior.isEmpty()) {
                    const auto sup = contas_.constFind(superior);
                    if (sup == contas_.constEnd())
                        erro(r.linha, c, QStringLiteral("A conta superior %1 da conta %2 não foi informada antes dela.").arg(superior, codigo));
                    else if (sup->nivel != nivel - 1 || sup->indicador != u"S")
                        erro(r.linha, c,
                             QStringLiteral("A conta superior %1 da conta %2 deve ser sintética e de nível %3.")
                                 .arg(superior, codigo)
                                 .arg(nivel - 1));
                }
                contas_.insert(codigo, {nivel, f.value(2), f.value(1)});
            } else if (c == u"I150") {
                // A new I150 closes the previous period, and its finals become the reference for
                // this period's opening balances.
                fechaPeriodo(linhaI150);
                finalAnterior = finalAtual;
                finalAtual.clear();
                linhaI150 = r.linha;
                const QDate ini = dataDe(f.value(0)), fin = dataDe(f.value(1));
                if (ini.isValid() && fin.isValid()) {
                    if (ini > fin) erro(r.linha, c, QStringLiteral("O período começa depois de terminar."));
                    if ((inicio.isValid() && ini < inicio) || (fim.isValid() && fin > fim))
                        erro(r.linha, c, QStringLiteral("O período está fora do período do arquivo."));
                    // A partial month is allowed only at the file's edges. A period may start
                    // mid-month only on the file's start date, and end mid-month only on the
                    // file's end date.
                    if (ini != inicio && ini.day() != 1) erro(r.linha, c, QStringLiteral("O período deve começar no primeiro dia do mês."));
                    if (fin != fim && fin.day() != fin.daysInMonth()) erro(r.linha, c, QStringLiteral("O período deve terminar no último dia do mês."));
                    if (!periodos.empty() && ini != periodos.back().fin.addDays(1))
                        erro(r.linha, c, QStringLiteral("O período não começa no dia seguinte ao fim do anterior."));
                }
                periodos.push_back({ini, fin});
                movimentoI155.emplace_back();
                // Snapshot of the previous period's finals that each I155 of this period is
                // compared with.
                finalAnteriorVisto = finalAnterior;
            } else if (c == u"I155") {
                const QString conta = f.value(0);
                contaAnalitica(r, conta);
                // I155 fields: initial balance 2 with D/C 3, debits 4, credits 5, final 6 with D/C
                // 7. Initial 100,00 D, debits 50,00 and credits 30,00 require a final of 120,00 D;
                // a final of 120,00 C is reported.
                const auto ini = centavos(f.value(2)), deb = centavos(f.value(4)), cre = centavos(f.value(5)),
                           fin = centavos(f.value(6));
                // An unreadable amount was already reported by confereForma, so this line is left
                // out of the sums.
                if (!ini || !deb || !cre || !fin) continue;
                const qint64 sIni = comSinal(*ini, f.value(3)), sFin = comSinal(*fin, f.value(7));
                somaIni += sIni;
                somaFin += sFin;
                somaDeb += *deb;
                somaCre += *cre;
                if (sIni + *deb - *cre != sFin)
                    erro(r.linha, c,
                         QStringLiteral("Conta %1: saldo inicial %2 + débitos %3 − créditos %4 não dá o saldo final %5.")
                             .arg(conta, formataCentavos(sIni), formataCentavos(*deb), formataCentavos(*cre), formataCentavos(sFin)));
                // From the second period on, the opening balance must equal last period's final.
                // An account absent last period counts as zero.
                if (periodos.size() >= 2 && finalAnteriorVisto.value(conta, 0) != sIni)
                    erro(r.linha, c,
                         QStringLiteral("Conta %1: o saldo inicial %2 difere do saldo final %3 do mês anterior.")
                             .arg(conta, formataCentavos(sIni), formataCentavos(finalAnteriorVisto.value(conta, 0))));
                if (finalAtual.contains(conta)) erro(r.linha, c, QStringLiteral("A conta %1 aparece duas vezes no período.").arg(conta));
                finalAtual.insert(conta, sFin);
                if (!movimentoI155.empty()) movimentoI155.back().insert(conta, {r.linha, *deb, *cre});
            } else if (c == u"I200") {
                // I200 fields: number 0, date 1, value 2, and type 3, where "E" marks a closing
                // posting. The following I250 lines belong to this posting until another record
                // closes it.
                temI200 = true;
                i200 = &r;
                i200Numero = f.value(0);
                i200Valor = f.value(2);
                somaD = somaC = 0;
                encerramento = f.value(3) == u"E";
                const QDate d = dataDe(f.value(1));
                if (d.isValid() && ((inicio.isValid() && d < inicio) || (fim.isValid() && d > fim)))
                    erro(r.linha, c, QStringLiteral("O lançamento %1 tem data fora do período do arquivo.").arg(f.value(0)));
                if (encerramento && d.isValid()) datasEncerramento_.emplace_back(r.linha, d);
                periodoDoLancamento = -1;
                // When periods overlap, the last matching period wins. A date in no period leaves
                // -1, and that posting's lines count toward no month.
                for (std::size_t p = 0; p < periodos.size(); ++p)
                    if (d >= periodos[p].ini && d <= periodos[p].fin) periodoDoLancamento = static_cast<int>(p);
            } else if (c == u"I250") {
                const QString conta = f.value(0);
                contaAnalitica(r, conta);
                const auto v = centavos(f.value(2));
                if (!v) continue;
                const bool debito = f.value(3) == u"D";
                (debito ? somaD : somaC) += *v;
                // The per-month totals grow with the periods, and each month holds account to
                // (debits, credits).
                if (movimentoI250.size() < periodos.size()) movimentoI250.resize(periodos.size());
                if (periodoDoLancamento >= 0) {
                    auto& m = movimentoI250[periodoDoLancamento][conta];
                    (debito ? m.first : m.second) += *v;
                }
                // Closing lines add debits positive and credits negative for each account.
                if (encerramento) encerrado[conta] += debito ? *v : -*v;
            } else if (c == u"I300") {
                temI200 = true;  // the daily balances stand for the postings
                // I300's date sets the month for the I310 lines after it, and each I310 carries
                // debits in field 2 and credits in field 3.
                const QDate d = dataDe(f.value(0));
                periodoDoLancamento = -1;
                for (std::size_t p = 0; p < periodos.size(); ++p)
                    if (d >= periodos[p].ini && d <= periodos[p].fin) periodoDoLancamento = static_cast<int>(p);
            } else if (c == u"I310") {
                const QString conta = f.value(0);
                contaAnalitica(r, conta);
                const auto d = centavos(f.value(2)), cr = centavos(f.value(3));
                if (!d || !cr) continue;
                if (movimentoI250.size() < periodos.size()) movimentoI250.resize(periodos.size());
                if (periodoDoLancamento >= 0) {
                    auto& m = movimentoI250[periodoDoLancamento][conta];
                    m.first += *d;
                    m.second += *cr;
                }
            } else if (c == u"I350") {
                datasResultado.insert(dataDe(f.value(0)));
            } else if (c == u"I355") {
                const QString conta = f.value(0);
                contaAnalitica(r, conta);
                const auto v = centavos(f.value(2));
                // An I355 balance is kept signed; if an account repeats, its last balance is the
                // one compared.
                if (v) saldosI355.insert(conta, {r.linha, comSinal(*v, f.value(3))});
            } else if (c == u"J005") {
                fechaJ005();
                linhaJ005 = r.linha;
            } else if (c == u"J100") {
                temJ100 = true;
                if (f.value(2) == u"1") {
                    const auto ini = centavos(f.value(6)), fin = centavos(f.value(8));
                    if (ini) ativoIni += comSinal(*ini, f.value(7));
                    if (fin) ativoFin += comSinal(*fin, f.value(9));
                }
            }
        }
        // Closes whatever is still open after the last record: a posting, the balance sheet and
        // the last period.
        fechaLancamento();
        fechaJ005();
        if (!periodos.empty()) fechaPeriodo(linhaI150);

        // The movement of each account in each month equals its postings of that month.
        if (temI200) {
            // When postings or daily balances exist, each I155's debits and credits must equal
            // that account's I250/I310 totals for the month, where a missing total counts as zero.
            // An account with movement but no I155 is reported at the last I150 line.
            movimentoI250.resize(periodos.size());
            for (std::size_t p = 0; p < periodos.size(); ++p) {
                const auto& i155 = movimentoI155[p];
                const auto& i250 = movimentoI250[p];
                for (auto it = i155.constBegin(); it != i155.constEnd(); ++it) {
                    const auto l = i250.value(it.key());
                    if (l.first != it->debito || l.second != it->credito)
                        erro(it->linha, QStringLiteral("I155"),
                             QStringLiteral("Conta %1: débitos %2 e créditos %3 no I155, mas %4 e %5 nas partidas (I250/I310) do mês.")
                                 .arg(it.key(), formataCentavos(it->debito), formataCentavos(it->credito),
                                      formataCentavos(l.first), formataCentavos(l.second)));
                }
                for (auto it = i250.constBegin(); it != i250.constEnd(); ++it)
                    if (!i155.contains(it.key()) && (it->first != 0 || it->second != 0))
                        erro(periodos.empty() ? 0 : linhaI150, QStringLiteral("I150"),
                             QStringLiteral("A conta %1 tem partidas (I250) de %2 a %3 mas não tem saldo (I155) no período.")
                                 .arg(it.key(), periodos[p].ini.toString(u"dd/MM/yyyy"), periodos[p].fin.toString(u"dd/MM/yyyy")));
            }
        }
        // Closing postings: dated on a result date, reversing the balances before the closing.
        for (const auto& [linha, d] : datasEncerramento_)
            if (!datasResultado.contains(d))
                erro(linha, QStringLiteral("I200"),
                     QStringLiteral("Lançamento de encerramento em %1, que não é data de apuração do resultado (I350).")
                         .arg(d.toString(u"dd/MM/yyyy")));
        // Each I355 balance must be reversed by the closing postings. A result balance of 500,00 C
        // (-50000) needs closing lines netting +50000 for that account.
        for (auto it = saldosI355.constBegin(); it != saldosI355.constEnd(); ++it)
            if (temI200 && encerrado.value(it.key()) != -it->valor)
                erro(it->linha, QStringLiteral("I355"),
                     QStringLiteral("Conta %1: saldo antes do encerramento %2, mas os lançamentos de encerramento (E) somam %3.")
                         .arg(it.key(), formataCentavos(it->valor), formataCentavos(encerrado.value(it.key()))));
    }

    const LeiauteSped& leiaute_;
    std::vector<Registro> registros_;
    const std::vector<QByteArray>* fisicas_ = nullptr;
    std::vector<ErroSped> erros_;
    QHash<QString, Conta> contas_;
    std::vector<std::pair<qint64, QDate>> datasEncerramento_;
};

}  // namespace

std::vector<ErroSped> validaEcd(const std::vector<QByteArray>& linhas) {
    if (linhas.empty()) return {{1, QString(), QStringLiteral("O arquivo está vazio.")}};
    return Validador(LeiauteSped::ecd9()).roda(linhas);
}

std::vector<ErroSped> validaArquivoEcd(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {{0, QString(), QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString())}};
    std::vector<QByteArray> linhas;
    while (!f.atEnd()) {
        QByteArray l = f.readLine();
        while (l.endsWith('\n') || l.endsWith('\r')) l.chop(1);
        linhas.push_back(std::move(l));
    }
    return validaEcd(linhas);
}

// A negative limit lists every error. With limit 15 and 40 errors, 15 lines are listed and then
// "... e mais 25 erro(s).".
QString descreveErros(const std::vector<ErroSped>& erros, int limite) {
    QStringList r;
    for (const ErroSped& e : erros) {
        if (limite >= 0 && r.size() >= limite) {
            r.append(QStringLiteral("... e mais %1 erro(s).").arg(erros.size() - static_cast<std::size_t>(limite)));
            break;
        }
        r.append(QStringLiteral("Linha %1 [%2]: %3").arg(e.linha).arg(e.registro, e.mensagem));
    }
    return r.join(u'\n');
}

}  // namespace sped
