#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace cli {

class Contexto;

struct Comando {
    QString nome;   // first word after the global options ("init", "razao", "termo abertura" → "termo")
    QString uso;    // one usage line for the help text
    std::function<int(Contexto&)> executa;
};

// Every command of contabil-cli. Each lives in its own comando_<nome>.cpp.
const std::vector<Comando>& comandos();

int comandoVersao(Contexto& ctx);
int comandoInit(Contexto& ctx);
int comandoSessao(Contexto& ctx);
int comandoModulos(Contexto& ctx);
int comandoPlano(Contexto& ctx);
int comandoCentros(Contexto& ctx);
int comandoBalancete(Contexto& ctx);
int comandoCotas(Contexto& ctx);
int comandoBalanco(Contexto& ctx);
int comandoDre(Contexto& ctx);
int comandoAnaliseVertical(Contexto& ctx);
int comandoRazao(Contexto& ctx);
int comandoDiario(Contexto& ctx);
int comandoTermo(Contexto& ctx);
int comandoLancamentos(Contexto& ctx);
int comandoFechamento(Contexto& ctx);
int comandoInconsistentes(Contexto& ctx);
int comandoExportar(Contexto& ctx);
int comandoSped(Contexto& ctx);
int comandoEmpresa(Contexto& ctx);
int comandoParametros(Contexto& ctx);
int comandoBalanceteDoisPeriodos(Contexto& ctx);
int comandoBalancoComparado(Contexto& ctx);
int comandoBalanceteAnual(Contexto& ctx);
int comandoFinanceiro(Contexto& ctx);
// Users, rights and the sign-on log.
int comandoUsuarios(Contexto& ctx);
int comandoUsuario(Contexto& ctx);
int comandoDireitos(Contexto& ctx);
int comandoLogAcesso(Contexto& ctx);
int comandoCorreio(Contexto& ctx);
// Budget accountability statements and budget planning.
int comandoPrestacao(Contexto& ctx);
int comandoOrcamento(Contexto& ctx);
// Saved SQL reports.
int comandoRelatorio(Contexto& ctx);
// The document image bank.
int comandoDocumentos(Contexto& ctx);
// The maintenance agenda of the assets database.
int comandoAgenda(Contexto& ctx);

}  // namespace cli
