/*
 * Builds the posting-export dialog and the chart-export action. Both write a text file into a
 * folder taken from the session user's settings and report the outcome through the window
 * context's message service. The dialog reads its folder once, at construction. On each run it
 * turns the date, layout and transfer controls into a FiltroExportacao, validates it, and hands it
 * to exportaLancamentos with a callback that drives the progress bar. A FalhaExportacao is shown
 * as an error, and any other std::exception is passed on through contexto_.protegido.
 */
#include "exports/ui/filtro_exporta_lancamento.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <climits>

#include "data/mascara_contabil.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "exports/arquivo_texto.h"
#include "exports/exportacao_plano.h"
#include "ui/campo_data.h"

namespace exports {

namespace {

using Kind = data::MessageService::Kind;

// The bar follows the rows; the window repaints between them (input stays blocked while the
// file is written).
Progresso barra(QProgressBar* p) {
    // QProgressBar takes int, so 64-bit row counts are clamped to INT_MAX, and returning true lets
    // the export go on. processEvents repaints the bar but leaves user input queued, so clicks
    // made during the write are not delivered mid-export.
    return [p](qint64 feitos, qint64 total) {
        p->setRange(0, static_cast<int>(std::min<qint64>(total, INT_MAX)));
        p->setValue(static_cast<int>(std::min<qint64>(feitos, INT_MAX)));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
}

}  // namespace

PastasExportacao pastasDaSessao(const ui::ContextoJanela& contexto) {
    data::Dados& dados = contexto.dados;
    // The working folder is the process's current directory at the moment of the call, so the
    // default postings folder follows any change to it.
    return pastasExportacao(dados.fatura(), dados.usuarioEmUso(), dados.userIni(), QDir::currentPath(),
                            QCoreApplication::applicationDirPath());
}

TFiltroExportaLancamento::TFiltroExportaLancamento(ui::ContextoJanela contexto, QWidget* parent)
    : QDialog(parent), contexto_(std::move(contexto)) {
    setObjectName(QStringLiteral("TFiltroExportaLancamento"));
    setWindowTitle(QStringLiteral("Filtro de Lançamentos"));
    auto* layout = new QVBoxLayout(this);

    auto* intervalo = new QGroupBox(QStringLiteral(" Intervalo de Data "), this);
    auto* datas = new QHBoxLayout(intervalo);
    inicial_ = ui::novoCampoData(QStringLiteral("Inicial"), intervalo);
    final__ = ui::novoCampoData(QStringLiteral("Final"), intervalo);
    datas->addWidget(new QLabel(QStringLiteral("Inicial"), intervalo));
    datas->addWidget(inicial_);
    datas->addWidget(new QLabel(QStringLiteral("Final"), intervalo));
    datas->addWidget(final__);
    layout->addWidget(intervalo);

    auto* modelo = new QGroupBox(QStringLiteral(" Modelo Layout de Exportação"), this);
    auto* radios = new QHBoxLayout(modelo);
    padrao_ = new QRadioButton(QStringLiteral("Padrão"), modelo);
    padrao_->setObjectName(QStringLiteral("Padrao"));
    totvs_ = new QRadioButton(QStringLiteral("TOTVS"), modelo);
    totvs_->setObjectName(QStringLiteral("TOTVS"));
    padrao_->setChecked(true);
    auto* grupo = new QButtonGroup(modelo);
    grupo->addButton(padrao_);
    grupo->addButton(totvs_);
    radios->addWidget(padrao_);
    radios->addWidget(totvs_);
    layout->addWidget(modelo);

    transferencia_ = new QCheckBox(QStringLiteral("Transferência"), this);
    transferencia_->setObjectName(QStringLiteral("Transferencia"));
    transferencia_->setEnabled(false);  // the TOTVS layout only
    layout->addWidget(transferencia_);
    // Padrão starts checked, so the box starts disabled and is enabled only while TOTVS is
    // checked.
    connect(totvs_, &QRadioButton::toggled, transferencia_, &QCheckBox::setEnabled);

    rotuloPasta_ = new QLabel(this);
    rotuloPasta_->setObjectName(QStringLiteral("Pasta"));
    layout->addWidget(rotuloPasta_);

    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("Progresso"));
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    layout->addWidget(progresso_);

    auto* botoes = new QHBoxLayout;
    gerar_ = new QPushButton(QStringLiteral("&Gerar Arquivo"), this);
    gerar_->setObjectName(QStringLiteral("GerarArquivo"));
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("Fechar"));
    botoes->addStretch();
    botoes->addWidget(gerar_);
    botoes->addWidget(fechar);
    layout->addLayout(botoes);
    connect(gerar_, &QPushButton::clicked, this, [this] { gerarArquivo(); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    // The folder is read only here, so a later change to the user's setting is seen only through
    // another definePasta call or a new dialog.
    contexto_.protegido([this] { definePasta(pastasDaSessao(contexto_).lancamentos); });
}

void TFiltroExportaLancamento::definePasta(const QString& pasta) {
    pasta_ = pasta;
    rotuloPasta_->setText(QStringLiteral("Pasta: ") + QDir::toNativeSeparators(pasta));
}

FiltroExportacao TFiltroExportaLancamento::filtro() const {
    FiltroExportacao f;
    f.inicial = inicial_->date();
    f.final_ = final__->date();
    f.layout = totvs_->isChecked() ? Layout::Totvs : Layout::Padrao;
    // A box left ticked before switching back to Padrão is ignored: the flag is set only for the
    // TOTVS layout.
    f.transferencia = f.layout == Layout::Totvs && transferencia_->isChecked();
    return f;
}

std::optional<QString> TFiltroExportaLancamento::gerarArquivo() {
    const FiltroExportacao f = filtro();
    // A validation failure stops before any path is built or any file is touched.
    if (const QString erro = validaFiltro(f); !erro.isEmpty()) {
        contexto_.mensagens.show(Kind::Warning, erro);
        return std::nullopt;
    }
    const QString caminho = QDir(pasta_).filePath(nomeDoArquivo(f));
    const auto mascara =
        data::MascaraContabil::deTexto(contexto_.dados.LerParametro(QStringLiteral("mascaracontabil")));
    std::optional<QString> gravado;
    // Both catch handlers below fall through, so the button is re-enabled after success,
    // interruption or failure alike.
    gerar_->setEnabled(false);
    progresso_->setValue(0);
    try {
        const ResultadoExportacao r = exportaLancamentos(contexto_.dados.contabil(), f, mascara, caminho, barra(progresso_));
        // An interrupted export yields nullopt and no message, although the callback from barra
        // always asks to go on.
        if (!r.interrompida) gravado = r.arquivo;
    } catch (const FalhaExportacao& e) {
        contexto_.mensagens.show(Kind::Error, e.mensagem());
    } catch (const std::exception&) {
        // throw; rethrows the exception being handled, so protegido receives it while this handler
        // is still active.
        contexto_.protegido([] { throw; });
    }
    gerar_->setEnabled(true);
    // The success message comes only after the button is usable again.
    if (gravado) contexto_.mensagens.show(Kind::Information, mensagemGravado(*gravado));
    return gravado;
}

std::optional<QString> exportarPlanoDeContas(const ui::ContextoJanela& contexto, const QString& pasta) {
    try {
        // No progress is reported and no filter applies: the whole chart goes to kArquivoPlano
        // inside the given folder.
        const ResultadoExportacao r = exportaPlano(contexto.dados.contabil(), QDir(pasta).filePath(kArquivoPlano));
        contexto.mensagens.show(Kind::Information, mensagemGravado(r.arquivo));
        return r.arquivo;
    } catch (const FalhaExportacao& e) {
        contexto.mensagens.show(Kind::Error, e.mensagem());
    } catch (const std::exception&) {
        contexto.protegido([] { throw; });
    }
    return std::nullopt;
}

}  // namespace exports
