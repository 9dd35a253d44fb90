// The lines grid of the entry page: typing, checking, saving and deleting one line at a time.
#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>

#include "ledger/regras_lancamento.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ledger/ui/grade_partidas.h"
#include "ledger/ui/pagina_entrada_lancamentos.h"

namespace ledger {

using ledger::LancamentoRecusado;

void PaginaEntradaLancamentos::novaLinha() {
    if (!gradeEditavel()) return;
    if (!contexto_.dados.administrador() && !contexto_.direitos.podeIncluir()) return;
    const int pendente = grade_->linhaPendente();
    // A line still marked pending is saved before a new one is proposed, and a refused save stops
    // here. This keeps the grid from ever holding two unsaved lines at once.
    if (pendente >= 0 && !gravaLinha(pendente)) return;
    if (!executa([&] { edicao_->confereEdicao(numero_); })) return;
    ledger::LinhaLancamento proposta;
    if (!executa([&] { proposta = edicao_->propoeLinha(numero_); })) return;
    // mudandoDeLinha_ is raised around the append so that aoMudarDeLinha ignores the row change
    // the append causes. Without it, that change would look like leaving a typed line and schedule
    // a save.
    mudandoDeLinha_ = true;
    grade_->acrescenta(proposta);
    historicoLinha_->setPlainText(proposta.historico);
    mudandoDeLinha_ = false;
    grade_->setFocus();
}

// Saves one row of the grid. A row with nothing pending counts as saved. Sequence 0 marks a line
// never written, which incluiLinha inserts and whose new sequence it returns; any other sequence
// is rewritten in place with alteraLinha. The grid is then rebuilt from the stored lines, so the
// cursor is found again by sequence rather than by row number, because the rebuilt rows need not
// keep their old order.
bool PaginaEntradaLancamentos::gravaLinha(int linha) {
    if (linha < 0 || linha >= grade_->rowCount()) return false;
    if (!grade_->pendente(linha)) return true;
    const ledger::LinhaLancamento l = grade_->linha(linha);
    const int sequencia = grade_->sequencia(linha);
    int gravada = sequencia;
    const bool ok = executa([&] {
        if (sequencia == 0) gravada = edicao_->incluiLinha(numero_, l);
        else edicao_->alteraLinha(sequencia, l);
    });
    if (!ok) return false;
    std::vector<ledger::PartidaExibida> partidas;
    executa([&] { partidas = ledger::partidasExibidas(contabil_, numero_); });
    mudandoDeLinha_ = true;
    grade_->mostra(partidas, mascara_);
    // The cursor lands on the Valor cell of the row whose sequence matches the line just written.
    for (int r = 0; r < grade_->rowCount(); ++r)
        if (grade_->sequencia(r) == gravada) grade_->setCurrentCell(r, GradePartidas::Valor);
    historicoLinha_->setPlainText(grade_->historico(grade_->currentRow()));
    mudandoDeLinha_ = false;
    atualizaTotais();
    return true;
}

// Drops whatever was typed by reloading the stored lines of the shown posting; with no posting
// shown (numero_ 0) the grid is left empty. The history box is cleared when no rows remain, since
// historico(currentRow()) needs a row.
void PaginaEntradaLancamentos::cancelaLinha() {
    std::vector<ledger::PartidaExibida> partidas;
    executa([&] { if (numero_ > 0) partidas = ledger::partidasExibidas(contabil_, numero_); });
    mudandoDeLinha_ = true;
    grade_->mostra(partidas, mascara_);
    historicoLinha_->setPlainText(grade_->rowCount() ? grade_->historico(grade_->currentRow()) : QString());
    mudandoDeLinha_ = false;
}

void PaginaEntradaLancamentos::excluiLinha(int linha) {
    if (!gradeEditavel() || linha < 0) return;
    if (!contexto_.dados.administrador() && !contexto_.direitos.podeExcluir()) return;
    const int sequencia = grade_->sequencia(linha);
    // A line with sequence 0 was never stored, so deleting it only throws away the typing, with no
    // question asked.
    if (sequencia == 0) {
        cancelaLinha();
        return;
    }
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Deseja Excluir esta Partida?")))
        return;
    if (!executa([&] { edicao_->excluiLinha(sequencia); })) return;
    cancelaLinha();
    atualizaTotais();
}

// Checks one edited cell. On a stored line (sequence above 0), only an administrator or a user
// with the alter right may change it; anyone else gets the cell restored and the pending mark
// cleared. Each column is checked by the rules or by edicao_, which refuse by throwing
// LancamentoRecusado; executa turns that into false. A looked-up account or cost centre also fills
// the name columns beside it.
void PaginaEntradaLancamentos::aoDigitarNaGrade(int linha, int coluna) {
    if (!gradeEditavel()) {
        grade_->restaura(linha, coluna);
        return;
    }
    if (grade_->sequencia(linha) > 0 && !contexto_.dados.administrador() && !contexto_.direitos.podeAlterar()) {
        grade_->restaura(linha, coluna);
        grade_->marcaPendente(linha, false);
        return;
    }
    const QString texto = grade_->item(linha, coluna)->text().trimmed();
    const bool ok = executa([&] {
        switch (coluna) {
        case GradePartidas::Tipo:
            ledger::regras::verificaLado(texto.toUpper());
            grade_->escreve(linha, coluna, texto.toUpper());
            break;
        case GradePartidas::Resumido: {
            // toInt yields 0 for text that is not a number, so such text is looked up as code 0
            // and refused or accepted by confereConta, checked against the posting's date.
            const ledger::ContaCadastrada c = edicao_->confereConta(texto.toInt(), dataDoLancamento());
            grade_->escreve(linha, coluna, QString::number(c.codigoContabil));
            grade_->escreve(linha, GradePartidas::Contas, mascara_.formata(c.contas.trimmed()));
            grade_->escreve(linha, GradePartidas::NomeConta, c.nome);
            break;
        }
        case GradePartidas::CCusto:
            // An empty cost centre is allowed and only clears the centre name shown beside it.
            if (texto.isEmpty()) {
                grade_->escreve(linha, GradePartidas::NomeCentro, QString());
            } else {
                const ledger::CentroCadastrado c = edicao_->confereCentro(texto.toInt(), dataDoLancamento());
                grade_->escreve(linha, coluna, QString::number(c.centroCusto));
                grade_->escreve(linha, GradePartidas::NomeCentro, c.nome);
            }
            break;
        case GradePartidas::Valor: {
            // The amount is parsed into Money; unreadable text is refused with the parser's
            // description of the error, and an accepted amount is written back in Money's own
            // format.
            money::Money::ParseError erro{};
            const auto valor = money::Money::parse(texto, &erro);
            if (!valor)
                throw LancamentoRecusado(QStringLiteral("'%1' não é um valor válido: %2").arg(texto, money::Money::describe(erro)));
            ledger::regras::verificaValor(*valor);
            grade_->escreve(linha, coluna, valor->format());
            break;
        }
        default:
            break;
        }
    });
    if (ok) {
        grade_->aceita(linha, coluna);
        return;
    }
    // The cell is restored and any open editor closed. Focus is handed back to the refused cell
    // only after the event loop turns, because the grid may still be moving the cursor away when
    // this runs.
    grade_->restaura(linha, coluna);
    if (grade_->editando()) grade_->recusaEdicao();
    QTimer::singleShot(0, grade_, [this, linha, coluna] {
        grade_->setCurrentCell(linha, coluna);
        grade_->setFocus();
    });
}

// Enter walks the editable columns left to right; from a column that cannot be edited it jumps to
// Valor. Enter on Valor saves the line, and if the posting's debits and credits still differ, a
// new line is proposed so the balancing part can be typed; a balanced posting gets none.
void PaginaEntradaLancamentos::aoEnterNaGrade(int linha, int coluna) {
    if (!gradeEditavel()) return;
    if (coluna == GradePartidas::Valor || !GradePartidas::editavel(coluna)) {
        if (coluna != GradePartidas::Valor) {
            grade_->setCurrentCell(linha, GradePartidas::Valor);
            return;
        }
        if (!gravaLinha(linha)) return;
        bool equilibrado = true;
        executa([&] { equilibrado = edicao_->saldosDoLancamento(numero_).diferenca.isZero(); });
        if (!equilibrado) novaLinha();
        return;
    }
    grade_->setCurrentCell(linha, GradePartidas::proximaEditavel(coluna));
}

void PaginaEntradaLancamentos::aoMudarDeLinha(int linha, int anterior) {
    if (mudandoDeLinha_) return;
    // Leaving a pending row saves it from a deferred call, once the grid has finished moving. The
    // deferred code checks again whether the row is still pending, since Enter or novaLinha may
    // have saved it meanwhile. After a save the cursor goes to the row the user moved to, clamped
    // to the last row because the rebuild can change the row count; after a refusal it returns to
    // the refused row's Tipo column.
    if (anterior >= 0 && anterior != linha && grade_->pendente(anterior)) {
        // Leaving a typed line saves it (once the grid has finished moving).
        const int coluna = grade_->currentColumn();
        QTimer::singleShot(0, grade_, [this, linha, anterior, coluna] {
            if (!grade_->pendente(anterior)) return;
            const bool gravou = gravaLinha(anterior);
            mudandoDeLinha_ = true;
            if (gravou) grade_->setCurrentCell(std::min(linha, grade_->rowCount() - 1), coluna);
            else grade_->setCurrentCell(anterior, GradePartidas::Tipo);
            historicoLinha_->setPlainText(grade_->historico(grade_->currentRow()));
            mudandoDeLinha_ = false;
        });
        return;
    }
    mudandoDeLinha_ = true;
    historicoLinha_->setPlainText(linha >= 0 ? grade_->historico(linha) : QString());
    mudandoDeLinha_ = false;
}

// F1 in the Resumido or CCusto column opens the matching search, the account search seeded with
// the line's current code. Any other column, or a search not set, leaves nothing chosen and only
// gives focus back to the grid.
void PaginaEntradaLancamentos::consultaNaGrade(int linha, int coluna) {
    if (!gradeEditavel() || linha < 0) return;
    std::optional<int> escolhido;
    if (coluna == GradePartidas::Resumido && consultas_.contaResumida)
        escolhido = consultas_.contaResumida(this, grade_->linha(linha).codigoContabil);
    else if (coluna == GradePartidas::CCusto && consultas_.centroCusto)
        escolhido = consultas_.centroCusto(this);
    window()->activateWindow();  // back from the search window
    grade_->setFocus();
    if (!escolhido) return;
    grade_->setCurrentCell(linha, coluna);
    grade_->item(linha, coluna)->setText(QString::number(*escolhido));  // checked like a typed value
    grade_->setFocus();
}

}  // namespace ledger
