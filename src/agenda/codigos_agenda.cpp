/*
 * Holds the agenda's fixed code-to-text tables. Each table is built once, on first call, as a
 * function-local static and returned by reference, so every caller shares one instance. Status and
 * priority texts are found by a linear scan that returns the first matching code, and an empty
 * text for an unknown code. The other lists are plain text lists, where position or the text
 * itself is what gets stored.
 */
#include "agenda/codigos_agenda.h"

namespace agenda {

namespace codigos_agenda_tabela {

// For example, textoSituacao(5) scans the whole table without a match and answers an empty
// QString.
QString textoDe(const std::vector<CodigoTexto>& tabela, int codigo) {
    for (const CodigoTexto& c : tabela)
        if (c.codigo == codigo) return c.texto;
    return {};
}

}  // namespace codigos_agenda_tabela

const std::vector<CodigoTexto>& situacoes() {
    // The codes are not contiguous: 4 jumps to 99 and then to kConcluido (100). The vector's order
    // is the order of the diary's check list.
    static const std::vector<CodigoTexto> t = {
        {0, QStringLiteral("Aberto")},   {1, QStringLiteral("Iniciado")},   {2, QStringLiteral("Análise")},
        {3, QStringLiteral("Atrasado")}, {4, QStringLiteral("Suspenso")},   {99, QStringLiteral("Cancelado")},
        {kConcluido, QStringLiteral("Concluído")}};
    return t;
}

const std::vector<CodigoTexto>& prioridades() {
    // Codes run from 0 to 3. The diary colours 2 red-purple and 3 red (see corDaPrioridade).
    static const std::vector<CodigoTexto> t = {{0, QStringLiteral("Baixa")},
                                               {1, QStringLiteral("Normal")},
                                               {2, QStringLiteral("Alta")},
                                               {3, QStringLiteral("Urgente")}};
    return t;
}

QString textoSituacao(int status) { return codigos_agenda_tabela::textoDe(situacoes(), status); }
QString textoPrioridade(int prioridade) { return codigos_agenda_tabela::textoDe(prioridades(), prioridade); }

const QStringList& avaliacoes() {
    // The position is the stored AVALIACAO, so "Não avaliado" sits at index 0 and "Excelente" at
    // index 5.
    static const QStringList t = {QStringLiteral("Não avaliado"), QStringLiteral("Ruim"), QStringLiteral("Regular"),
                                  QStringLiteral("Bom"), QStringLiteral("Ótimo"), QStringLiteral("Excelente")};
    return t;
}

const QStringList& tiposManutencao() {
    static const QStringList t = {QStringLiteral("Manutenção Corretiva"), QStringLiteral("Manutenção Preventiva")};
    return t;
}

const QStringList& categoriasTecnico() {
    static const QStringList t = {QStringLiteral("Técnico"),    QStringLiteral("Acompanhante"), QStringLiteral("Estagiário"),
                                  QStringLiteral("Supervisor"), QStringLiteral("Auditor"),      QStringLiteral("Gerente")};
    return t;
}

const QStringList& situacoesTecnico() {
    static const QStringList t = {QStringLiteral("Análise"),  QStringLiteral("Ativo"),     QStringLiteral("Teste"),
                                  QStringLiteral("Treinando"), QStringLiteral("Suspenso"), QStringLiteral("Cancelado"),
                                  QStringLiteral("Concluído")};
    return t;
}

const QStringList& situacoesAnotacao() {
    static const QStringList t = {QStringLiteral("Comunicado"), QStringLiteral("Atual"), QStringLiteral("Atrasado"),
                                  QStringLiteral("Adiantado"), QStringLiteral("Concluído")};
    return t;
}

}  // namespace agenda
