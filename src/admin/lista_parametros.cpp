/*
 * Supplies the default parameter tables: a common list built once and an accounting list built per
 * call, whose ufcontador default is the company's UF. Each row holds a description, a name, a
 * group and a default, and p builds most of them from UTF-8 literals. Rows keep the order they are
 * added in, which is the order the header gives for creating them. A group's rows need not be next
 * to each other.
 */
#include "admin/lista_parametros.h"

namespace admin {

namespace {

// The four C strings map in order to descricao, nome, grupo and padrao. Decoding them as UTF-8
// keeps accented text such as "Orçamento" or "Prontuário" intact.
ParametroPadrao p(const char* descricao, const char* nome, const char* grupo, const char* padrao) {
    return {QString::fromUtf8(descricao), QString::fromUtf8(nome), QString::fromUtf8(grupo), QString::fromUtf8(padrao)};
}

}  // namespace

// The vector is a function-local static, built on the first call with C++'s guarded
// initialisation. Every caller gets the same object, in the same order, and the reference stays
// valid for the program's lifetime.
const std::vector<ParametroPadrao>& listaComum() {
    // An immediately invoked lambda lets the list be put together from an initializer plus appends
    // while the static itself stays const.
    static const std::vector<ParametroPadrao> lista = [] {
        // Each group name is held in one pointer reused for all its rows, so they carry identical
        // text and a typo cannot split a group.
        const char* at = "Atendimento";
        // The first 24 rows all belong to "Atendimento". Most default to "N", but
        // exibirfotoocupacaoleito and EtiqMarcSecretariaSaude default to "S", ImpCartaoCredito to
        // "0", and Modelo2LaudoAIH to empty.
        std::vector<ParametroPadrao> l = {
            p("Exigir assinatura na APAC", "AssinaturaAPAC", at, "N"),
            p("Etiqueta do acompanhante (modelo 2)", "EtiquetaAcompanhante2", at, "N"),
            p("Validar usuário ao emitir parecer", "ValidarUsuarioParecer", at, "N"),
            p("Procedimento da AIH obrigatório", "Procaihobrigatorio", at, "N"),
            p("Ativar evolução da UTI", "EvolucaoUTI", at, "N"),
            p("Cobrar observação médica", "CobraObsMed", at, "N"),
            p("Ocultar aba de evolução (modelo 2)", "OcultAbaEvolucao2", at, "N"),
            p("Permitir OPME autorizada sem preço", "Opmeautosempreco", at, "N"),
            p("Permitir editar a AIH", "AIHEDITAVEL", at, "N"),
            p("Exibir mais dados do paciente", "MAISDADOSPAC", at, "N"),
            p("Ver atendimentos de todos os médicos", "VERTODOSMED", at, "N"),
            p("Não exibir assinatura nos impressos", "naoexibirassinatura", at, "N"),
            p("Data de internação na AIH", "DTINTAIH", at, "N"),
            p("CID do procedimento na AIH", "CIDPROCAIH", at, "N"),
            p("Bloquear receita por profissional", "PROFBLOCRECEITA", at, "N"),
            p("Data de tratamento da CCIH obrigatória", "ObgdataTratCCIH", at, "N"),
            p("Desabilitar AIH em branco", "DesabiliarAihemBranco", at, "N"),
            p("Exibir foto na ocupação de leitos", "exibirfotoocupacaoleito", at, "S"),
            p("Perguntar ao concluir o atendimento", "perguntaconcluiratend", at, "N"),
            p("Impressão do cartão de crédito (0 = não imprime)", "ImpCartaoCredito", at, "0"),
            p("Data do lançamento de procedimentos do dia (ambulatório/emergência)", "DataLancaProcDiaAmbEme", at, "N"),
            p("Etiqueta de marcação da Secretaria de Saúde", "EtiqMarcSecretariaSaude", at, "S"),
            p("Cobrança pelo convênio padrão", "cobrancaDefConvenio", at, "N"),
            p("Modelo 2 do laudo da AIH", "Modelo2LaudoAIH", at, ""),
        };
        // From here rows are appended section by section, each after the previous one, so their
        // place in the list is the order of these lines.
        const char* mc = "Marcação de Consultas";
        l.push_back(p("Dados da empresa no comprovante de marcação", "DadosdaEmpresaComp", mc, "N"));
        l.push_back(p("Ativar novo log da marcação", "LogMarcacao", mc, "N"));
        l.push_back(p("Permitir marcar cirurgia em feriado", "MarcaCirFeriado", mc, "N"));
        l.push_back(p("Exibir idade completa na marcação", "ExibirIdadeCompletaMarc", mc, "N"));
        l.push_back(p("Opção 12 da marcação para audiometria", "MudaOpcao12Marc_Audiometria", mc, "N"));
        const char* ri = "Relatórios e Impressos";
        l.push_back(p("Receita sem espaço no cabeçalho", "SEMESPRECEITA", ri, "S"));
        l.push_back(p("Conta padrão sem total", "ContaPadraoSemTotal", ri, "N"));
        // A default need not be S or N: PapelReceita defaults to the text "A5".
        l.push_back(p("Papel da receita (A4 ou A5)", "PapelReceita", ri, "A5"));
        l.push_back(p("Emitir relatório zebrado", "RelatorioZebrado", ri, "S"));
        l.push_back(p("Exibir motivo da glosa", "ExibirMotivoGlosa", ri, "S"));
        l.push_back(p("Ocultar total de filme quando o médico for zero", "OcultaTotalFilmeSeMedZero", ri, "N"));
        const char* pm = "Prescrição Medica";
        l.push_back(p("Prorrogação da prescrição obrigatória", "ObgProrrogacao", pm, "S"));
        l.push_back(p("Habilitar tratamento na prescrição", "habTratamentoPresc", pm, "N"));
        // PerfilEmpresa sits among the prescription rows, but its group is the inline literal
        // "Geral".
        l.push_back(p("Empresa (Perfil, Customizações Específicas)", "PerfilEmpresa", "Geral", ""));
        const char* orc = "Orçamento";
        // The budget group gets five rows: four flags defaulting to "N" and the profile name
        // PerfilOrcamentoAnual, which defaults to empty.
        l.push_back(p("Lançamento Financeiro Apenas com Nota de Empenho (Nota Orçamentaria)", "NotaEmpenhoObrigatoria", orc, "N"));
        l.push_back(p("Utilizar Planejamento Orçamentário (config -> orcamento=1)\"", "Orcamento", orc, "N"));
        l.push_back(p("Utilizar Planejamento Orçamentário Anual (config -> orcamento=1)\"", "OrcamentoAnual", orc, "N"));
        l.push_back(p("Utilizar Planejamento Orçamentário Global (geral dividindo por Centro de Custo(Departamento))\"",
                      "OrcamentoGlobal", orc, "N"));
        // The company profile (PerfilEmpresa) whose planning window shows the annual page
        // "Orçamento" (empty: none).
        l.push_back(p("Perfil da empresa com a página Orçamento anual no Planejamento Orçamentário", "PerfilOrcamentoAnual",
                      orc, ""));
        const char* sus = "SUS";
        l.push_back(p("Mostrar mensagem do CBO", "MostraMsgCBO", sus, "S"));
        l.push_back(p("Profissional padrão do SUS", "PROFISSIONALPADRAO", sus, ""));
        l.push_back(p("Código AMB 10 no SUS", "SusCodAMB10", sus, "N"));
        // Groups with a single row, such as "Classificação de Risco", "Internamento", "Pacientes"
        // and "Manutenção", name their group inline instead of through a pointer.
        l.push_back(p("Permitir editar a classificação de risco", "EditarClassificacaoRisco", "Classificação de Risco", "S"));
        const char* lc = "Lançamentos";
        l.push_back(p("Texto do rodapé da ficha (modelo 2)", "TextoRodapeFCPSM2", lc, ""));
        l.push_back(p("Permitir saldo negativo no pedido", "SaldoNegPedido", lc, "N"));
        l.push_back(p("Checar saldo na saída", "checasaida", lc, "S"));
        l.push_back(p("Checar saldo na saída por centro de custo", "checasaidacc", lc, "S"));
        // An empty default, as here, creates the parameter with no value.
        l.push_back(p("Casas decimais do saldo", "SaldoCasaDecimal", lc, ""));
        l.push_back(p("Novo modelo de solicitação de exames", "NovoModeloPlanservSolExames", lc, "N"));
        l.push_back(p("Saída com tratamento", "SaidaComTratamento", lc, "S"));
        l.push_back(p("Leitor de código de barras modelo DS9808", "LeitorBarraSymbolDS9808", lc, "N"));
        l.push_back(p("Não exibir saldo na solicitação", "NaoExibirSaldoSolicitacao", lc, "N"));
        const char* eq = "Equipamentos";
        l.push_back(p("Pasta dos fax recebidos", "dirfax", eq, "c:\\RECEIVE\\"));
        // The parameter name itself holds a non-ASCII "é", which fromUtf8 keeps.
        l.push_back(p("Ativar o uso do leitor digital", "LeitorBiométrico", eq, ""));
        l.push_back(p("Permitir altas parciais", "AltasParciais", "Internamento", "N"));
        const char* in = "Internet";
        l.push_back(p("Pasta dos e-mails", "pasta_email", in, ""));
        l.push_back(p("Porta do FTP", "ftp_porta", in, ""));
        l.push_back(p("Usuário do FTP", "ftp_usuario", in, ""));
        l.push_back(p("Senha do FTP", "ftp_senha", in, ""));
        l.push_back(p("Checar o FTP", "ChecaFtp", in, "N"));
        l.push_back(p("Liberar a listagem de chamados", "liberaListagemChamados", in, "N"));
        // kEnderecoSmsPadrao is already a QString, so this row is built directly rather than
        // through p.
        l.push_back({QStringLiteral("Endereço do Servidor de SMS"), QStringLiteral("enderecosms"), QStringLiteral("SMS"),
                     kEnderecoSmsPadrao});
        // The SMS rows name their group "SMS" inline, each repeating the literal.
        l.push_back(p("Senha do servidor de SMS", "senhasms", "SMS", ""));
        l.push_back(p("Enviar SMS na marcação", "MarcacaoSMS", "SMS", ""));
        const char* dv = "Diversos";
        l.push_back(p("Pasta das figuras", "pastafiguras", dv, ""));
        l.push_back(p("Unidade de negócio da ala", "UnidNegALA", dv, "N"));
        l.push_back(p("Encarregado da medicina", "EncarregadoMedicina", dv, ""));
        l.push_back(p("Chefe do departamento de saúde", "ChefeDepSaude", dv, ""));
        l.push_back(p("CRM do encarregado da medicina", "CRMEncarregadoMedicina", dv, ""));
        l.push_back(p("CRM do chefe do departamento de saúde", "CRMChefeDepSaude", dv, ""));
        const char* pr = "Prontuário";
        l.push_back(p("Ficha de emergência (modelo Goiás)", "FichaEmergGoias", pr, "N"));
        l.push_back(p("Mostrar o prontuário antigo", "MostrarProntuarioAntigo", pr, "N"));
        l.push_back(p("Não mostrar o texto do BI", "NaoMostraTextoBI", pr, "N"));
        l.push_back(p("Exibir idade completa do paciente", "idadecompleta", "Pacientes", "N"));
        l.push_back(p("Usuário visualiza a manutenção", "VisualizaManutUsuario", "Manutenção", "N"));
        // The finished vector moves into the static; later calls skip the lambda entirely.
        return l;
    }();
    return lista;
}

// Unlike listaComum, this list is rebuilt on every call because one default depends on the
// argument. For example, "BA" makes ufcontador default to "BA".
std::vector<ParametroPadrao> listaContabil(const QString& ufDaEmpresa) {
    const char* imp = "Importação";
    const char* tes = "Tesoureiro";
    const char* dir = "Diretor";
    const char* con = "Contador";
    const char* ri = "Relatórios e Impressos";
    const char* lc = "Lançamentos";
    // The Diretor and Contador rows interleave (the director's e-mail and phone follow the
    // accountant's document), because rows are listed in creation order, not by group.
    std::vector<ParametroPadrao> l = {
        p("Importar do sistema financeiro apenas movimento bancário concluído (S/N).", "ImportarMovimentoConcluido", imp, "S"),
        p("Sistema de Folha de Pagamento (SANVORA, TXT ou RHSoft)", "SistemaFolha", "Folha", "SANVORA"),
        p("Descrição do Cargo do Tesoureiro", "descricaotesoureiro", tes, "Dir. Tesoureiro"),
        p("Nome do Tesoureiro", "nometesoureiro", tes, ""),
        p("Nº do Documento", "documentotesoureiro", tes, ""),
        p("Descrição do Cargo do Diretor (Perante MF)", "descricaodiretor", dir, ""),
        p("Nome do Diretor (Perante MF)", "nomediretor", dir, ""),
        p("CPF do Diretor (Perante MF)", "cpfdiretor", dir, ""),
        p("Documento do Diretor", "documentodiretor", dir, ""),
        p("Documento do Contador", "documentocontador", con, ""),
        p("Email do signatário(Diretor)", "emaildiretor", dir, ""),
        p("Telefone do signatário(Diretor)", "telefonediretor", dir, ""),
        p("Nome do contabilista", "nomecontador", con, ""),
        p("Número de inscrição do contabilista no CPF", "cpfcontador", con, ""),
        p("Número de inscrição do contabilista no Conselho Regional de Contabilidade", "crccontador", con, ""),
        p("Número de inscrição do escritório de contabilidade no CNPJ, se houver", "cnpjcontador", con, ""),
        p("Email do signatário(Contador)", "emailcontador", con, ""),
        p("Telefone do signatário(Contador)", "telefonecontador", con, ""),
    };
    // ufDaEmpresa is already a QString, so this row skips p. The group pointer still goes through
    // fromUtf8, matching the rows p builds. Its place is right after the accountant's signatory
    // rows.
    l.push_back({QStringLiteral("Indicação da unidade da federação que expediu o CRC"), QStringLiteral("ufcontador"),
                 QString::fromUtf8(con), ufDaEmpresa});
    // The rest follows ufcontador. Its defaults include numbers kept as text ("100", "0", "320",
    // "51101001", "5", "3", "4") and the account mask, whose doubled backslashes are stored as
    // single ones.
    const std::vector<ParametroPadrao> resto = {
        p("Número sequencial no seguinte formato: UF/ano/número", "NUM_SEQ_CRCcontador", con, ""),
        p("Data de validade da certidão de Regularidade do contador", "validadeCRCcontador", con, ""),
        p("Cabeçalho de relatório simplificado.", "CabecalhoSimples", ri, ""),
        p("Importar lançamentos pela data de conciliação", "SemprePelaConciliacao", lc, ""),
        p("Codigo da Conta de Lucro/Prejuizo", "CodigoResutado", ri, ""),
        p("Codigo Contábil de Lucro/Prejuizo", "ContabilResultado", ri, ""),
        p("Nome da conta de Lucro/Prejuizo", "NomeResultado", ri, ""),
        p("Integração Parcial automatica com o Financeiro", "integraparcial", imp, "N"),
        p("Complementa historico com informações do campo cheque", "importarcheque", imp, "S"),
        p("Limita tamanho do histórico de transfêrencias", "limitahisttrans", imp, "N"),
        p("Historico padrão para cheques", "historicocheque", imp, ""),
        p("Distância máxima entre os lançamentos contábeis(padrão 100)", "espacoregistrocodigo", lc, "100"),
        p("Mascara do Plano de Contas (9.9.9.99.999)", "mascaracontabil", lc, "0\\.9\\.9\\.99\\.999;0;_"),
        p("Conta Contábil para Juros Recebidos", "jurosrecebidos", lc, "0"),
        p("Conta Contábil para Juros Pagos", "jurospagos", lc, "0"),
        p("Conta Contábil para Descontos Concedidos", "descconcedidos", lc, "0"),
        p("Importa do Financeiro com a composição dos impostos", "ComposicaoContabil", imp, "S"),
        p("Importa do Financeiro com historico individualizado por conta", "HistoricoContas", imp, "N"),
        p("Importa historico do CPR individualizado por conta quando pago pelo movimento", "HistoricoContasCPR", imp, "N"),
        p("Retira o destaque em vermelho dos relatórios ", "NaoMudaCorNegativo", ri, "N"),
        p("Conta Padrão do Fechamento", "ContadeFechamento", lc, "51101001"),
        p("Conta de fechamento limiete nao incluida no Fechamento. Padrao é 5", "GrupoFinalFechamento", lc, "5"),
        p("Número inicial da conta de resusltado", "numeroIniContResultado", lc, "3"),
        p("Número final da conta de resultado (primeiro dígito)", "numeroFinalContResultado", lc, "4"),
        // The client entity whose income statement takes group 6 as its result (empty: none).
        p("CNPJ da entidade com resultado no grupo 6 (Demonstrativo de Resultado)", "CnpjEntidadeResultado6", lc, ""),
        p("Nao importar desconto nos titulos CPR", "NaoImportaDescontoCPR", imp, ""),
        // Client companies whose finance import takes another form, by CNPJ (lists separated
        // by commas; empty: none), and variant B's account of federal withholdings.
        p("CNPJs da variante A da importação do financeiro", "CnpjImportacaoVarianteA", imp, ""),
        p("CNPJs da variante B da importação do financeiro", "CnpjImportacaoVarianteB", imp, ""),
        p("CNPJs da variante C da importação do financeiro", "CnpjImportacaoVarianteC", imp, ""),
        p("Conta reduzida dos impostos federais retidos (variante B)", "ContaImpostosFederaisRetidos", imp, "320"),
        p("CNPJs das empresas sem a importação de Glosa/Perda", "CnpjOcultaGlosaPerda", imp, ""),
    };
    // The appended rows keep their order, so ufcontador stays between the signatory rows and
    // NUM_SEQ_CRCcontador.
    l.insert(l.end(), resto.begin(), resto.end());
    // The list is returned by value, so each caller owns its own copy with its own UF.
    return l;
}

}  // namespace admin
