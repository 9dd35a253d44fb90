/*
 * Decides message types, grid cell colours and record-button image paths without drawing anything.
 * CaminhoFigura checks the name and the file, and ExisteFigura only tests its result.
 */
#include "ui/apresentacao.h"

#include <QDir>
#include <QFileInfo>

namespace ui {

TipoMensagem TipoDaMensagem(int tipo) {
    // Only 1 and 2 map to their own types: 0, 3 or -1 all give Erro.
    if (tipo == 1) return TipoMensagem::Informacao;
    if (tipo == 2) return TipoMensagem::Atencao;
    return TipoMensagem::Erro;
}

CoresCelula CorDaCelula(int numeroRegistro, bool selecionadaOuFocada, const data::CoresInterface& cores) {
    if (selecionadaOuFocada) return {cores.corSelecao, data::Cor{0xFFFFFF}, true};
    // A negative odd number also counts as odd, since its remainder is -1; record 3 gets CorDBGrid
    // and record 4 white.
    const bool impar = numeroRegistro % 2 != 0;
    return {impar ? cores.corDBGrid : data::Cor{0xFFFFFF}, data::Cor{0x000000}, false};
}

const QStringList& FigurasDosBotoes() {
    static const QStringList figuras = {
        QStringLiteral("figuras/primeiro.bmp"), QStringLiteral("figuras/menosUm.bmp"),
        QStringLiteral("figuras/maisUm.bmp"),   QStringLiteral("figuras/ultimo.bmp"),
        QStringLiteral("figuras/incluir.bmp"),  QStringLiteral("figuras/alterar.bmp"),
        QStringLiteral("figuras/excluir.bmp"),  QStringLiteral("figuras/gravar.bmp"),
        QStringLiteral("figuras/cancelar.bmp")};
    return figuras;
}

QString CaminhoFigura(const QString& nome, const QString& pastaPrograma) {
    // Only a plain file name: a name cannot reach outside the images folder.
    if (nome.isEmpty() || nome.contains(u'/') || nome.contains(u'\\') || nome == QStringLiteral("..")) return {};
    const QString caminho = QDir(pastaPrograma).filePath(QStringLiteral("figuras/") + nome);
    // A name that passes the check but names a folder or a missing file gives an empty path.
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

bool ExisteFigura(const QString& nome, const QString& pastaPrograma) {
    return !CaminhoFigura(nome, pastaPrograma).isEmpty();
}

}  // namespace ui
