/*
 * Writes the ledger report stream to an .xlsx file with libxlsxwriter. Planilha owns the workbook,
 * one worksheet and a money number format, and turns every library error into a ReportError.
 * gravaPlanilhaRazao writes the header row, then one row per Detail record in stream order, and
 * closes the file. If anything throws, it deletes the file.
 */
#include "reports/planilha_razao.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

#include "data/money/money.h"
#include "report_engine/record.h"
#include "report_engine/report_error.h"

namespace reports {

namespace {

QString naoGravou(const QString& caminho) {
    return QStringLiteral("Não foi possível gravar a planilha %1").arg(QFileInfo(caminho).absoluteFilePath());
}

class Planilha {
public:
    explicit Planilha(const QString& caminho) : caminho_(caminho) {
        lxw_workbook_options opcoes{};
        // Constant-memory mode flushes each row once the next one starts, so rows must be written
        // in increasing order, as the loop below does.
        opcoes.constant_memory = LXW_TRUE;
        livro_ = workbook_new_opt(caminho.toUtf8().constData(), &opcoes);
        if (!livro_) throw report_engine::ReportError(naoGravou(caminho));
        folha_ = workbook_add_worksheet(livro_, "Razao");
        valor_ = workbook_add_format(livro_);
        format_set_num_format(valor_, "#,##0.00");
    }
    // Closes the workbook when fecha was not reached. During unwinding this runs before the
    // caller's catch block removes the file.
    ~Planilha() {
        if (livro_) workbook_close(livro_);
    }
    void texto(int linha, int coluna, const QString& t) {
        // Empty text leaves the cell blank instead of writing an empty string.
        if (t.isEmpty()) return;
        confere(worksheet_write_string(folha_, linha, static_cast<lxw_col_t>(coluna), t.toUtf8().constData(), nullptr));
    }
    void numero(int linha, int coluna, double v, bool dinheiro) {
        confere(worksheet_write_number(folha_, linha, static_cast<lxw_col_t>(coluna), v, dinheiro ? valor_ : nullptr));
    }
    void fecha() {
        lxw_error e = workbook_close(livro_);
        // Cleared before a possible throw, so the destructor does not close the workbook a second
        // time.
        livro_ = nullptr;
        if (e != LXW_NO_ERROR) throw report_engine::ReportError(naoGravou(caminho_));
    }

private:
    void confere(lxw_error e) {
        // Writing past the worksheet's last row gives this error, which is reported as the ledger
        // being too long instead of as a write failure.
        if (e == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
            throw report_engine::ReportError(QStringLiteral("O razão excede o número de linhas de uma planilha."));
        if (e != LXW_NO_ERROR) throw report_engine::ReportError(naoGravou(caminho_));
    }
    QString caminho_;
    lxw_workbook* livro_ = nullptr;
    lxw_worksheet* folha_ = nullptr;
    lxw_format* valor_ = nullptr;
};

}  // namespace

int gravaPlanilhaRazao(report_engine::ReportSource& razao, const QString& caminho, DocumentosFinanceiros& financeiro) {
    try {
        Planilha p(caminho);
        const char* cabecalhos[] = {"Ordem", "Lançamento", "Data", "Resumido", "Contábil", "Conta", "Historico",
                                    "CPR", "Mov. Bancário", "Emissão", "Favorecido", "Debito", "Credito", "Saldo"};
        for (int c = 0; c < 14; ++c) p.texto(0, c, QString::fromUtf8(cabecalhos[c]));
        int linha = 0;
        while (razao.next()) {
            const report_engine::Record& r = razao.current();
            // Only details become rows; headers, footers and the summary are skipped. So linha
            // counts the rows written, and that count is the value returned.
            if (r.kind() != report_engine::RecordKind::Detail) continue;
            ++linha;
            p.numero(linha, 0, r.value(QStringLiteral("ORDEM")).toDouble(), false);
            p.numero(linha, 1, r.value(QStringLiteral("NUMERO")).toDouble(), false);
            p.texto(linha, 2, r.value(QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
            p.texto(linha, 3, r.value(QStringLiteral("CONTAS")).toString());
            p.numero(linha, 4, r.value(QStringLiteral("CODIGO_LINHA")).toDouble(), false);
            p.texto(linha, 5, r.value(QStringLiteral("NOME")).toString());
            p.texto(linha, 6, r.value(QStringLiteral("HISTORICO_CAB")).toString());
            auto [cpr, movimento] = colunasFinanceiras(r.value(QStringLiteral("IMPORTADO")).toString(), financeiro);
            p.texto(linha, 7, cpr);
            p.texto(linha, 8, movimento);
            // A detail carries either DEBITO or CREDITO, so the other amount cell stays empty.
            if (r.has(QStringLiteral("DEBITO"))) p.numero(linha, 11, r.value(QStringLiteral("DEBITO")).value<money::Money>().toDouble(), true);
            if (r.has(QStringLiteral("CREDITO"))) p.numero(linha, 12, r.value(QStringLiteral("CREDITO")).value<money::Money>().toDouble(), true);
            // The sign is dropped: a balance of -150.00 is written as 150.00.
            p.numero(linha, 13, r.value(QStringLiteral("SALDO")).value<money::Money>().abs().toDouble(), true);
        }
        p.fecha();
        return linha;
    } catch (...) {
        // The partial file is removed and the same exception is rethrown unchanged.
        QFile::remove(caminho);
        throw;
    }
}

}  // namespace reports
