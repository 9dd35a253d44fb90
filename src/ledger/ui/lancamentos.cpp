/*
 * The posting window stacks four pages in a tab widget whose tab bar paints each tab in its own
 * colour. The constructor builds the entry, listing, documents and SPED adjustment pages in that
 * order, giving the first three a function key, then wires them together and marks their fields.
 * The entry page is the hub: the listing and adjustment pages send it a posting number to show, it
 * tells the documents page which posting it shows, and it takes its cost-centre range from the
 * listing page's controls.
 */
#include "ledger/ui/lancamentos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "data/session/dados.h"
#include "ledger/ui/grade_partidas.h"
#include "ledger/ui/pagina_ajustes_sped.h"
#include "documents/ui/banco_imagens.h"
#include "ledger/ui/pagina_documentos_lancamento.h"
#include "ledger/ui/pagina_entrada_lancamentos.h"
#include "ledger/ui/pagina_listagem_lancamentos.h"
#include "ui/marca_campos.h"

namespace ledger {

namespace {

// The page tabs: green, red, purple and blue, with white captions.
class AbasColoridas : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // Each tab is drawn here rather than by the style: its rectangle, inset one pixel at the top
    // and sides, is filled with its colour, or with darker(130) of it when not current, and the
    // caption is centred in white, bold on the current tab.
    void paintEvent(QPaintEvent*) override {
        static const QColor cores[] = {QColor(0, 128, 0), QColor(192, 0, 0), QColor(128, 0, 128), QColor(0, 0, 192)};
        QStylePainter p(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab opcao;
            initStyleOption(&opcao, i);
            // The colours repeat every four tabs, so a fifth page added through adicionaPagina is
            // painted green.
            const QColor cor = cores[i % 4];
            p.fillRect(opcao.rect.adjusted(1, 1, -1, 0), i == currentIndex() ? cor : cor.darker(130));
            p.setPen(Qt::white);
            QFont f = font();
            f.setBold(i == currentIndex());
            p.setFont(f);
            p.drawText(opcao.rect, Qt::AlignCenter, opcao.text);
        }
    }
};

class PaginasColoridas : public QTabWidget {
public:
    // The coloured bar is set in the constructor, before any page is added.
    explicit PaginasColoridas(QWidget* parent) : QTabWidget(parent) { setTabBar(new AbasColoridas(this)); }
};

}  // namespace

TLancamentos::TLancamentos(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TLancamentos"));
    setWindowTitle(QStringLiteral("Lançamentos Contábeis"));
    auto* layout = new QVBoxLayout(this);
    paginas_ = new PaginasColoridas(this);
    layout->addWidget(paginas_);
    entrada_ = new PaginaEntradaLancamentos(contexto, financeiro, paginas_);
    adicionaPagina(entrada_, QStringLiteral("Lançamentos-F7"), QKeySequence(Qt::Key_F7));
    listagem_ = new PaginaListagemLancamentos(contexto, financeiro, paginas_);
    adicionaPagina(listagem_, QStringLiteral("Listagem-F8"), QKeySequence(Qt::Key_F8));
    documentos_ = new PaginaDocumentosLancamento(contexto, financeiro, {}, paginas_);
    adicionaPagina(documentos_, QStringLiteral("Documentos-F9"), QKeySequence(Qt::Key_F9));
    // The accounting connection is taken before contexto is moved into the last page, since
    // marcaCampos still needs it afterwards.
    fb::Attachment& contabil = contexto.dados.contabil();
    ajustes_ = new PaginaAjustesSped(std::move(contexto), financeiro, paginas_);
    adicionaPagina(ajustes_, QStringLiteral("Ajustes SPED Contábil"), {});
    // The wiring needs all four pages built.
    ligaPaginas();
    marcaCampos(contabil);
}

// The marks of the field information (Ctrl+Alt+I): the posting's header, its lines (the
// account and centre names beside their codes), the listed lines.
void TLancamentos::marcaCampos(fb::Attachment& contabil) {
    ui::campos::marca(entrada_, contabil, QStringLiteral("LANCACONTABIL1"));
    ui::campos::marcaGrade(entrada_->grade(), contabil, QStringLiteral("LANCACONTABIL2"),
                           {QStringLiteral("TIPO"), QStringLiteral("CODIGOCONTABIL"), QStringLiteral("PLANOCONTAS.CONTAS"),
                            QStringLiteral("PLANOCONTAS.NOME"), QStringLiteral("CCUSTO"), QStringLiteral("CENTROCUSTO.NOME"),
                            QStringLiteral("VALOR")});
    ui::campos::marcaGrade(listagem_->grade(), contabil, QStringLiteral("LANCACONTABIL2"),
                           {QStringLiteral("LANCACONTABIL1.NUMERO"), QStringLiteral("LANCACONTABIL1.DATA"),
                            QStringLiteral("CODIGOCONTABIL"), QStringLiteral("PLANOCONTAS.CONTAS"),
                            QStringLiteral("PLANOCONTAS.NOME"), QStringLiteral("LANCACONTABIL1.HISTORICO"),
                            QStringLiteral("TIPO"), QStringLiteral("VALOR"), QStringLiteral("LANCACONTABIL1.LOTE"),
                            QStringLiteral("LANCACONTABIL1.IMPORTADO"), QStringLiteral("LANCACONTABIL1.DATA1"),
                            QStringLiteral("LANCACONTABIL1.DATA2"), QStringLiteral("LANCACONTABIL1.ENCERRAMENTO")});
}

// A double-click on a posting in the other pages shows it on the entry page; the entry
// page's day totals follow the cost-centre range chosen on the listing page.
void TLancamentos::ligaPaginas() {
    // The tab is switched first, then the entry page loads the posting `numero`.
    auto mostra = [this](int numero) {
        paginas_->setCurrentWidget(entrada_);
        entrada_->mostra(numero);
    };
    connect(listagem_, &PaginaListagemLancamentos::abrirLancamento, this, mostra);
    connect(ajustes_, &PaginaAjustesSped::abrirLancamento, this, mostra);
    connect(entrada_, &PaginaEntradaLancamentos::lancamentoMostrado, documentos_,
            &PaginaDocumentosLancamento::defineLancamento);
    // The documents page is given the posting already shown, as lancamentoMostrado only reaches it
    // from now on.
    documentos_->defineLancamento(entrada_->numero());
    // With "all centres" ticked there is no limit; otherwise each combo's item data is the bound
    // on its side, and a combo whose current item has no data leaves that side open: data 3 in
    // centroDe and none in centroAte gives (3, none).
    auto faixa = [this] {
        if (listagem_->todosCentros()->isChecked()) {
            entrada_->defineFaixaCentros(std::nullopt, std::nullopt);
            return;
        }
        const QVariant de = listagem_->centroDe()->currentData(), ate = listagem_->centroAte()->currentData();
        entrada_->defineFaixaCentros(de.isValid() ? std::optional<int>(de.toInt()) : std::nullopt,
                                     ate.isValid() ? std::optional<int>(ate.toInt()) : std::nullopt);
    };
    // faixa is not run here, so the entry page keeps its own range until one of these three
    // controls changes.
    connect(listagem_->todosCentros(), &QCheckBox::toggled, this, faixa);
    connect(listagem_->centroDe(), &QComboBox::currentIndexChanged, this, faixa);
    connect(listagem_->centroAte(), &QComboBox::currentIndexChanged, this, faixa);
}

void TLancamentos::defineImagens(std::function<fb::Attachment*()> imagens) {
    documentos_->painel()->defineConexao(std::move(imagens));
}

void TLancamentos::adicionaPagina(QWidget* pagina, const QString& titulo, QKeySequence tecla) {
    paginas_->addTab(pagina, titulo);
    // An empty key sequence adds the page with no shortcut.
    if (!tecla.isEmpty()) atalhoDaPagina(pagina, tecla);
}

void TLancamentos::atalhoDaPagina(QWidget* pagina, const QKeySequence& tecla) {
    // The shortcut works while the focus is anywhere inside this window; it shows the page and
    // gives it the focus.
    auto* atalho = new QShortcut(tecla, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(atalho, &QShortcut::activated, this, [this, pagina] {
        paginas_->setCurrentWidget(pagina);
        pagina->setFocus();
    });
}

}  // namespace ledger
