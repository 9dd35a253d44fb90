/*
 * Builds the "Importar Planilha" window and runs one import per click. A click calls importar,
 * which asks escolhaDeArquivo_ for a path (the file dialog by default, or a replacement set
 * through defineEscolhaDeArquivo) and passes any non-empty answer to importa. importa hands the
 * file to importaArquivo with the ledger, the author, the optional lock date and a progress
 * callback. The progress bar and the button are shared with that callback and are restored on
 * every exit. The answer is then either a success message, or an error message with the refused
 * rows listed.
 */
#include "imports/ui/importa_excel.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/messages/message_service.h"
#include "data/session/dados.h"

namespace imports {

namespace {

const QString kArquivoPadrao = QStringLiteral("ModeloImport.XLSX");

QString nota() {
    return QStringLiteral(
        "Colunas Excel\n"
        "data, historico, tipo, ccusto, valor, conta, subHistorico\n"
        "TIPO = D(DEBITO) OU C(CREDITO)\n"
        "Quando a coluna data estiver preenchido, gera um novo lançamento\n"
        "Arquivo EXCEL: ModeloImport.XLSX");
}

}  // namespace

TImportaExcel::TImportaExcel(ui::ContextoJanela contexto, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)) {
    setObjectName(QStringLiteral("TImportaExcel"));
    setWindowTitle(QStringLiteral("Importar Planilha"));
    auto* layout = new QVBoxLayout(this);

    auto* grupo = new QGroupBox(QStringLiteral(" Pasta dos Arquivos Excel (Origem)  "), this);
    auto* linha = new QHBoxLayout(grupo);
    pasta_ = new QLineEdit(grupo);
    pasta_->setObjectName(QStringLiteral("caminho"));
    // The field shows native separators; importar converts them back before building the dialog's
    // start path.
    pasta_->setText(QDir::toNativeSeparators(QDir::tempPath()));
    botao_ = new QPushButton(QStringLiteral("Importar"), grupo);
    botao_->setObjectName(QStringLiteral("botaoImportar"));
    linha->addWidget(pasta_, 1);
    linha->addWidget(botao_);
    layout->addWidget(grupo);

    auto* texto = new QPlainTextEdit(nota(), this);
    texto->setReadOnly(true);
    texto->setMaximumHeight(100);
    layout->addWidget(texto);

    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("progresso"));
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    layout->addWidget(progresso_);

    layout->addWidget(new QLabel(QStringLiteral("Linhas recusadas"), this));
    recusadas_ = new QListWidget(this);
    recusadas_->setObjectName(QStringLiteral("linhasRecusadas"));
    layout->addWidget(recusadas_, 1);

    // The default chooser opens in the given folder with ModeloImport.XLSX already filled in as
    // the file name, and offers both .xlsx and ";" text files.
    escolhaDeArquivo_ = [this](const QString& pastaInicial) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Importar Planilha"),
                                            QDir(pastaInicial).filePath(kArquivoPadrao),
                                            QStringLiteral("Excel (*.xlsx *.XLSX);;Texto (*.csv *.txt)"));
    };
    connect(botao_, &QPushButton::clicked, this, &TImportaExcel::importar);
}

void TImportaExcel::importar() {
    const QString caminho = escolhaDeArquivo_(QDir::fromNativeSeparators(pasta_->text().trimmed()));
    // An empty path means the dialog was cancelled, so nothing is cleared or imported.
    if (caminho.isEmpty()) return;
    importa(caminho);
}

ResultadoImportacao TImportaExcel::importa(const QString& caminho) {
    ResultadoImportacao r;
    recusadas_->clear();
    // A 0..0 range makes the bar a busy indicator until the callback reports a real total.
    progresso_->setRange(0, 0);  // busy while the file is read and checked
    botao_->setEnabled(false);
    const data::Dados& dados = contexto_.dados;
    // An invalid or absent TRAVACONTABIL date becomes nullopt below, so no lock date is passed.
    const QDate trava = dados.empresa().valor(QStringLiteral("TRAVACONTABIL")).toDate();
    try {
        r = importaArquivo(
            dados.contabil(), caminho, ledger::AutorGravacao(dados.usuarioEmUso(), contexto_.direitos),
            trava.isValid() ? std::optional<QDate>(trava) : std::nullopt,
            [this](int gravados, int total) {
                // The range is set again on each call from the reported total, e.g. 10 of 40
                // written shows 25%.
                progresso_->setRange(0, total);
                progresso_->setValue(gravados);
                // User input is excluded so the bar repaints without letting clicks re-enter the
                // import while it runs.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
    } catch (const ArquivoInvalido& e) {
        r.erros.push_back({0, e.mensagem()});
    } catch (const std::exception& e) {
        // The widgets are restored here because the return below skips the common reset after the
        // try.
        progresso_->setRange(0, 1);
        progresso_->setValue(0);
        botao_->setEnabled(true);
        // Rethrows the caught exception inside protegido's callable, so protegido receives it as
        // if the guarded work had thrown it.
        contexto_.protegido([&] { throw; });
        return r;
    }
    progresso_->setRange(0, 1);
    progresso_->setValue(r.gravado ? 1 : 0);
    botao_->setEnabled(true);
    // On success the list stays empty (it was cleared at the start) and only the summary is shown.
    if (r.gravado) {
        contexto_.mensagens.show(data::MessageService::Kind::Information, r.mensagem());
        return r;
    }
    for (const ErroDeLinha& e : r.erros)
        recusadas_->addItem(e.linha > 0 ? QStringLiteral("Linha %1: %2").arg(e.linha).arg(e.motivo) : e.motivo);
    contexto_.mensagens.show(data::MessageService::Kind::Error, r.mensagem());
    return r;
}

}  // namespace imports
