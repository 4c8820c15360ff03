// The static tree of the main menu. Items without a name of their own are
// named after their parent and position ("mnuCadastros_3") when the tree is
// built, so every item has a stable objectName.

#include "app/MenuModel.h"

namespace qor::menu {

namespace {

MenuItem I(const QString &name, const QString &caption, int tag, const QString &opener,
           const QStringList &args = {})
{
    MenuItem m;
    m.name = name;
    m.caption = caption;
    m.tag = tag;
    m.opener = opener;
    m.args = args;
    return m;
}

// M builds a submenu from its children and sets no opener or args. The tag is stored as given, and
// many submenus here pass 0.
MenuItem M(const QString &name, const QString &caption, int tag, const QList<MenuItem> &children)
{
    MenuItem m;
    m.name = name;
    m.caption = caption;
    m.tag = tag;
    m.children = children;
    return m;
}

// Separators have the caption "-". Most get no name and so receive a positional one, but those
// named kMercadoInicio, kMercadoFim, "N14" or "N15" keep their fixed names.
MenuItem Sep(const QString &name = {})
{
    MenuItem m;
    m.name = name;
    m.caption = QStringLiteral("-");
    m.separator = true;
    return m;
}

// D gives the first day of a month, the form every comDesde and comEra date takes here. For
// example, D(2006, 3) is 1 March 2006.
QDate D(int y, int m) { return QDate(y, m, 1); }

// These strings travel only as opener args. kN or kB is the situ argument of super, and kF or kT
// is either the novos argument of super or the single argument of several openers.
const QString kN = QStringLiteral("N");
const QString kB = QStringLiteral("B");
const QString kF = QStringLiteral("False");
const QString kT = QStringLiteral("True");

// The four by-type openers of the individual-life submenu.
QList<MenuItem> porTipo(const QString &p, const QStringList &caps, const QList<int> &tags,
                        const QString &tipo)
{
    // The loop pairs openers[i] with caps[i] and tags[i] by index, so caps and tags must follow
    // the same order. That order is contributions or premiums, benefits, redemptions, provisions.
    // Each list needs at least four entries, because indexes 0 to 3 are read unchecked.
    static const QStringList openers = {QStringLiteral("TfrmContribuicoes.AbrePorTipo"),
                                        QStringLiteral("TfrmBeneficiosPagos.AbrePorTipo"),
                                        QStringLiteral("TfrmResgatesPagos.AbrePorTipo"),
                                        QStringLiteral("TfrmProvMat.AbrePorTipo")};
    QList<MenuItem> r;
    for (int i = 0; i < 4; ++i)
        r << I(p.isEmpty() ? QString() : p + QString::number(i + 1), caps[i], tags[i], openers[i], {tipo});
    return r;
}

// The four openers of the "Seguros de Pessoas" family.
QList<MenuItem> super(const QStringList &caps, const QList<int> &tags, const QString &tipo,
                      const QString &situ, const QString &novos)
{
    // super uses the same four-way index pairing as porTipo. Each item gets the args {tipo, situ,
    // novos} and no name; for example, the "Planos novos" list passes {"1", "N", "True"}.
    static const QStringList openers = {QStringLiteral("TfrmContribuicoesSuper.Abre"),
                                        QStringLiteral("TfrmBeneficiosPagosSuper.Abre"),
                                        QStringLiteral("TFrmResgatesPagosSuper.Abre"),
                                        QStringLiteral("TFrmProvisoesMat.Abre")};
    QList<MenuItem> r;
    for (int i = 0; i < 4; ++i)
        r << I(QString(), caps[i], tags[i], openers[i], {tipo, situ, novos});
    return r;
}

// rentab makes one item per (caption, number) pair, all sharing the submenu's tag and the opener
// TfrmPGBLRentab.Abre. The args are the tag, then the paired number: tag 231 with {v, 7} gives
// {"231", "7"}. A negative gateFrom gates no entry.
QList<MenuItem> rentab(int tag, const QList<std::pair<QString, int>> &tipos, int gateFrom)
{
    // Entries from index gateFrom on are out of validity before 03/2006.
    QList<MenuItem> r;
    for (int i = 0; i < tipos.size(); ++i) {
        MenuItem m = I(QString(), tipos[i].first, tag, QStringLiteral("TfrmPGBLRentab.Abre"),
                       {QString::number(tag), QString::number(tipos[i].second)});
        // With gateFrom 3 and the list {v, va, vr, vs}, only vs (index 3) gets comDesde(D(2006,
        // 3)).
        if (gateFrom >= 0 && i >= gateFrom)
            m.comDesde(D(2006, 3));
        r << m;
    }
    return r;
}

// resOutros works like rentab, except that each item has tag 0 and its only arg is the paired
// number. Because gating is by index, the order of the tipos list decides which entries are dated.
QList<MenuItem> resOutros(int tag, const QString &opener, const QList<std::pair<QString, int>> &tipos,
                          int gateFrom)
{
    QList<MenuItem> r;
    for (int i = 0; i < tipos.size(); ++i) {
        // The FIE list {pg, pr, pa, ps, pri} with gateFrom 3 dates ps and pri. It is not ordered
        // like the rentab lists, but the same two entries end up gated.
        MenuItem m = I(QString(), tipos[i].first, 0, opener, {QString::number(tipos[i].second)});
        if (gateFrom >= 0 && i >= gateFrom)
            m.comDesde(D(2006, 3));
        r << m;
    }
    Q_UNUSED(tag);
    return r;
}

// ativoFundo builds a leaf with tag 0 and no args, dated from desde through comDesde.
MenuItem ativoFundo(const QString &cap, const QString &opener, const QDate &desde)
{
    MenuItem m = I(QString(), cap, 0, opener);
    m.comDesde(desde);
    return m;
}

// buildTree returns the seven top-level menus in menu-bar order. The last one, mercados, only
// wraps the Seguros, Previdência, Capitalização and Resseguros templates. Captions repeat often,
// for example several "Trimestral..." or "Ativos..." entries. Such items are told apart only by
// tag, opener, args, gate or date, so changing any of these can merge or swap two entries that
// look identical.
QList<MenuItem> buildTree()
{
    // These captions label the plan-family entries of rentab, resOutros and ativoFundo in both the
    // VGBL and PGBL submenus, so editing one renames that family in every list that uses it.
    const QString v = QStringLiteral("VGBL..."), va = QStringLiteral("VAGP..."),
                  vr = QStringLiteral("VRGP..."), vs = QStringLiteral("VRSA..."),
                  pri = QStringLiteral("PRI..."), pg = QStringLiteral("PGBL..."),
                  pa = QStringLiteral("PAGP..."), pr = QStringLiteral("PRGP..."),
                  ps = QStringLiteral("PRSA...");
    // segPessoas is used both as a submenu caption and inside the "Planos de ..." captions of
    // Cadastros and Relatórios, so a change here shows up in all three places.
    const QString segPessoas = QStringLiteral(
        "Seguros de Pessoas - Individual (Vida, Dotais e Universal) e EFPC (Sobrevivência de assistido)");

    // ---- Arquivo
    MenuItem arquivo = M(QStringLiteral("mnuArquivo"), QStringLiteral("&Arquivo"), 0, {
        I(QStringLiteral("mnuSelecionaReferencia"), QStringLiteral("Selecionar &empresa e mês de referência..."), 0,
          QStringLiteral("TfrmReferencia.Executa")),
        I(QStringLiteral("mnuAlterarNome"), QStringLiteral("&Alterar nome/CNPJ da empresa..."), 0,
          QStringLiteral("TfrmMudaNome.Abre")),
        M(QStringLiteral("mnuCadastros"), QStringLiteral("&Cadastros"), 0, {
            I(QString(), QStringLiteral("Ouvidorias Mercado..."), 278, QStringLiteral("TfrmCadOuvidoria.Abre")),
            I(QString(), QStringLiteral("Processo do Ato Societário..."), 312, QStringLiteral("TfrmCadAtoSocietario.Abre")),
            I(QString(), QStringLiteral("&Pessoas Físicas/Jurídicas..."), 1, QStringLiteral("TfrmCadPessoas.Abre")),
            I(QString(), QStringLiteral("&Imóveis..."), 3, QStringLiteral("TfrmCadImoveis.Abre")),
            I(QString(), QStringLiteral("Planos PGBL/PAGP/PRGP/PRSA/PRI..."), 4, QStringLiteral("TfrmPGBL.Abre")),
            I(QString(), QStringLiteral("P&lanos Previdência Tradicional..."), 2, QStringLiteral("TfrmCadPlanos.Abre")),
            I(QStringLiteral("mnuCadVGBL"), QStringLiteral("Planos VGBL/VAGP/VRGP/VRSA/PRI..."), 226, QStringLiteral("TfrmVGBL.Abre")),
            I(QString(), QStringLiteral("A&dministradores de Fundo..."), 30, QStringLiteral("TfrmPGBLAdm.Abre")),
            I(QStringLiteral("mnuCadPlanosVidaInd"), QStringLiteral("Plan&os de ") + segPessoas + QStringLiteral("..."), 212,
              QStringLiteral("TfrmCadPlanos.AbreVidaIndividual")),
            I(QString(), QStringLiteral("Pla&nos de Capitalização..."), 213, QStringLiteral("TfrmCadPlanosCapit.Abre")),
            M(QStringLiteral("mnuCadResseguros"), QStringLiteral("&Resseguros"), 149, {
                I(QStringLiteral("mnuCadRessEventuais"), QStringLiteral("&Resseguradoras Eventuais..."), 125,
                  QStringLiteral("TfrmCadResseguradora.Abre")),
                I(QString(), QStringLiteral("&Contratos de Resseguro..."), 126, QStringLiteral("TfrmCadContratosRsg.Abre")),
                I(QString(), QStringLiteral("Contratos de Resseguro..."), 334, QStringLiteral("TfrmCadContratosRsgR.Abre")),
            }),
            I(QString(), QStringLiteral("Representantes de Seguros"), 418, QStringLiteral("TfrmCadContratosRepSeguros.Abre")),
            I(QString(), QStringLiteral("Correspondentes de Microsseguros..."), 383, QStringLiteral("TfrmCadContratosMicrosseguro.Abre")),
            I(QString(), QStringLiteral("Operações com Companhias..."), 413, QStringLiteral("TFrmOperacaoCompanhias.Abre")),
            I(QString(), QStringLiteral("Operações com Fundos..."), 431, QStringLiteral("TfrmOperacaoFundos.Abre")),
            I(QString(), QStringLiteral("Controle de Recarga..."), 429, QStringLiteral("TFrmCadControleRecarga.Abre")),
            I(QString(), QStringLiteral("Cadastro de LRS..."), 437, QStringLiteral("TfrmCadastroLRS.Abre")),
        }),
        M(QStringLiteral("mnuBackup"), QStringLiteral("&Backup"), 0, {
            I(QStringLiteral("mnuBackupGerar"), QStringLiteral("&Gerar..."), 0, QStringLiteral("TfrmBackup.Gerar")),
            I(QStringLiteral("mnuBackupRecuperar"), QStringLiteral("&Recuperar..."), 0, QStringLiteral("TfrmBackup.Recuperar")),
        }),
        I(QStringLiteral("mnuReorganizar"), QStringLiteral("Reorganizar a base..."), 0, QStringLiteral("frmPrinc.ReorganizarBase")),
        I(QStringLiteral("mnuApagarMes"), QStringLiteral("Apagar mês de referência..."), 0, QStringLiteral("frmPrinc.ApagarMes")),
        I(QStringLiteral("mnuExcluiForaVigencia"), QStringLiteral("Exclui campos fora do período de vigência..."), 0,
          QStringLiteral("frmPrinc.ExcluiForaVigencia")),
        I(QStringLiteral("mnuZeraCampos"), QStringLiteral("Preencher campos com zero..."), 0, QStringLiteral("frmPrinc.PreencheZeros")),
        I(QStringLiteral("mnuManutContrRess"), QStringLiteral("Manutenção de Contratos de Resseguro..."), 0,
          QStringLiteral("TFrmManutencaoContrRess.Abre")),
        I(QStringLiteral("mnuManutBase"), QStringLiteral("Manutenção da Base..."), 0, QStringLiteral("TFrmManutencaoBase.Executa")),
        I(QStringLiteral("mnuDiretorioRede"), QStringLiteral("&Selecionar diretório da rede..."), 0,
          QStringLiteral("frmPrinc.SelecionaDiretorio")),
        Sep(),
        I(QStringLiteral("mnuSair"), QStringLiteral("&Sair"), 0, QStringLiteral("frmPrinc.Sair")),
    });

    // ---- Editar
    MenuItem editar = M(QString::fromLatin1(kEditar), QStringLiteral("&Editar"), 0, {
        I(QStringLiteral("mnuDadosCadastrais"), QStringLiteral("&Dados cadastrais..."), 139,
          QStringLiteral("TfrmDadosCadastrais.Abre"))
            .comEra(D(2014, 5), QStringLiteral("TfrmDadosCadastrais2.Abre")),
        Sep(QString::fromLatin1(kMercadoInicio)),
        Sep(QString::fromLatin1(kMercadoFim)),
        M(QStringLiteral("mnuQuestionarios"), QStringLiteral("Questionários"), 0, {
            I(QString(), QStringLiteral("Trimestral..."), 269, QStringLiteral("TformQuestoes.Executa")).comGate(Gate::QuestTrimestral),
            I(QString(), QStringLiteral("Riscos (Seguros)..."), 273, QStringLiteral("TformQuestoesR.Executa")).comGate(Gate::QuestRiscosSeg),
            I(QString(), QStringLiteral("Riscos (Previdência)..."), 279, QStringLiteral("TformQuestoesR.Executa"), {QStringLiteral("3")})
                .comGate(Gate::QuestRiscosPrev),
            I(QString(), QStringLiteral("Riscos..."), 428, QStringLiteral("TfrmQuestoesRiscosAnual.Abre")).comGate(Gate::QuestRiscosAnual),
            I(QString(), QStringLiteral("Informática..."), 301, QStringLiteral("TformQuestoesInformatica.Executa"), {QStringLiteral("4")})
                .comGate(Gate::QuestInformatica),
            I(QString(), QStringLiteral("Prudencial..."), 433, QStringLiteral("TFrmQuestoesPrudencial.Executa")).comGate(Gate::QuestPrudencial),
        }),
        M(QStringLiteral("mnuFIEs"), QStringLiteral("FIE's"), 0, {
            I(QString(), QStringLiteral("Patrimônio em Diferimento..."), 341, QStringLiteral("TfrmRentabDif.Abre")),
            I(QString(), QStringLiteral("Patrimônio em Benefício..."), 342, QStringLiteral("TfrmRentabBen.Abre")),
            I(QString(), QStringLiteral("Resultados e Outros Valores - FIE..."), 344, QStringLiteral("TFrmResOutrosValoresFIE.Abre")),
            I(QString(), QStringLiteral("Resultados e Outros Valores - FIFE..."), 345, QStringLiteral("TFrmResOutrosValoresFIF.Abre")),
            I(QString(), QStringLiteral("Ativos..."), 349, QStringLiteral("TFrmAtivosFundos.Abre")),
            I(QString(), QStringLiteral("Ativos..."), 353, QStringLiteral("TFrmAtivosFundosFIE.Abre")),
            I(QString(), QStringLiteral("Prazos Consolidados..."), 426, QStringLiteral("TfrmPrazosConsolidadosFIES.Abre")),
        }),
        I(QStringLiteral("mnuNecCobertura1"), QStringLiteral("&Necessidade de Cobertura..."), 33, QStringLiteral("TfrmProvTec.Abre"), {kF}),
        M(QStringLiteral("mnuNecCobertura2"), QStringLiteral("&Necessidade de Cobertura"), 0, {
            I(QString(), QStringLiteral("Planos &Novos..."), 33, QStringLiteral("TfrmProvTec.Abre"), {kT}),
            I(QString(), QStringLiteral("Planos &Bloqueados..."), 33, QStringLiteral("TfrmProvTec.AbreBloqueados")),
        }),
        I(QString(), QStringLiteral("&Necessidade de Cobertura (moeda estrangeira)..."), 150, QStringLiteral("TfrmProvTecEstr.Abre"), {kF}),
        I(QStringLiteral("mnuBalanco"), QStringLiteral("&Balanço/Demonstrações..."), 140, QStringLiteral("TfrmBalanco.Abre")),
        I(QStringLiteral("Bensvinculados1"), QStringLiteral("Bens &Vinculados..."), 138, QStringLiteral("TFrmBensVinculadosPn.Abre")),
        M(QStringLiteral("Bensvinculados2"), QStringLiteral("Bens &Vinculados"), 0, {
            I(QString(), QStringLiteral("Planos &Novos..."), 138, QStringLiteral("TFrmBensVinculadosPn.Abre")),
            I(QString(), QStringLiteral("Planos &Bloqueados..."), 138, QStringLiteral("TFrmBensVinculadosPb.Abre")),
        }),
        I(QStringLiteral("mnuBensLivres"), QStringLiteral("Bens Livres ..."), 242, QStringLiteral("TFrmBensLivres.Abre")),
        I(QString(), QStringLiteral("Derivativos..."), 261, QStringLiteral("TfrmDerivativos.Abre")),
        I(QString(), QStringLiteral("Composição dos Fundos Exclusivos de Títulos Públicos..."), 264, QStringLiteral("TfrmFundosExclusivos.Abre")),
        I(QString(), QStringLiteral("&Distribuição Regional..."), 221, QStringLiteral("TfrmDistribRegional.Abre"), {QStringLiteral("6")}),
        I(QStringLiteral("mnuPortInternas"), QStringLiteral("&Portabilidades Internas..."), 51, QStringLiteral("TfrmTransferencias.Abre")),
        I(QString(), QStringLiteral("Portabilidades Externas..."), 316, QStringLiteral("TfrmPortaExternas.Abre")),
        I(QString(), QStringLiteral("Ativos Totais..."), 274, QStringLiteral("TFrmAtivosTotais.Abre")),
        I(QString(), QStringLiteral("Composição de Fundos Exclusivos de Títulos Públicos..."), 295, QStringLiteral("TFrmComposicaoFundos.Abre")),
        I(QString(), QStringLiteral("Movimentação de Contas de Moeda Estrangeira..."), 319, QStringLiteral("TfrmMovContaMoedaEstrang.Abre")),
        I(QString(), QStringLiteral("Prêmios Sinistros Retidos - Resseguro Proporcionais..."), 367, QStringLiteral("TfrmCadPremSinRet.Abre")),
        I(QStringLiteral("mnuMapaTaxadeFiscalizao1"), QStringLiteral("Mapa Taxa de Fiscalização..."), 369,
          QStringLiteral("TfrmMapaTaxaFiscalizacao.Abre"))
            .comEra(D(2016, 11), QStringLiteral("TfrmMapaTaxaFiscalizacao2.Abre")),
        I(QStringLiteral("mnuPlanoFiscalizacao"), QStringLiteral("Plano Anual de Fiscalização..."), 416, QStringLiteral("TfrmPlanoFiscalizacao.Abre")),
        I(QStringLiteral("mnuExecucaoPlanoFiscalizacao"), QStringLiteral("Execução do Plano de Fiscalização..."), 417,
          QStringLiteral("TfrmExecucaoPlanoFiscalizacao.Abre")),
        I(QString(), QStringLiteral("Segmentação..."), 432, QStringLiteral("TFrmSegmentacao.Abre")),
    });

    // ---- Conclusão
    MenuItem conclusao = M(QStringLiteral("mnuConclusao"), QStringLiteral("&Conclusão"), 0, {
        I(QStringLiteral("mnuValidacao"), QStringLiteral("&Validação..."), 0, QStringLiteral("frmPrinc.Validacao")),
        I(QStringLiteral("mnuMostraRegras"), QStringLiteral("&Mostra regras..."), 0, QStringLiteral("TfrmMostraRegras.Abre")).oculto(),
        I(QStringLiteral("mnuMostraRegras2"), QStringLiteral("Mostra Regras..."), 0, QStringLiteral("TfrmMostraRegras.Abre")).oculto(),
        M(QStringLiteral("mnuZorpa"), QStringLiteral("ZORPA"), 0, {
            M(QStringLiteral("mnuDisco"), QStringLiteral("Disco"), 0, {
                I(QStringLiteral("mnuGeraDisco"), QStringLiteral("&Geração de disquete mensal..."), 0, QStringLiteral("TfrmGeraDisco.AbreMensal")),
                I(QStringLiteral("mnuRecargaDisco"), QStringLiteral("Recarga por Módulos..."), 0, QStringLiteral("TfrmModulos.Abre"),
                  {QStringLiteral("disco")}),
            }),
            M(QStringLiteral("mnuInternet"), QStringLiteral("Internet"), 0, {
                I(QStringLiteral("mnuTransmitirZorpa"), QStringLiteral("&Transmitir dados para ZORPA..."), 0,
                  QStringLiteral("TfrmEnviaDadosWeb.Abre"), {QStringLiteral("1")}),
                I(QStringLiteral("mnuTransEst"), QStringLiteral("Trans&mitir dados estatísticos para a ZORPA..."), 0,
                  QStringLiteral("TfrmDadosEstatisticos.Abre"), {QStringLiteral("1")}).comGate(Gate::TransEstatistico),
                I(QStringLiteral("mnuValEst"), QStringLiteral("Validação de Dados Estatísticos..."), 0,
                  QStringLiteral("TfrmDadosEstatisticos.Valida")).oculto(),
                I(QStringLiteral("mnuRecargaInternet"), QStringLiteral("Recarga por Módulos..."), 0, QStringLiteral("TfrmModulos.Abre"),
                  {QStringLiteral("transmissao")}),
                I(QStringLiteral("mnuTestarConexao"), QStringLiteral("Testar conexão com a ZORPA..."), 0,
                  QStringLiteral("frmPrinc.TestarConexao")),
                I(QStringLiteral("mnuConsultaEnvioWeb"), QStringLiteral("Consulta Envio Web..."), 0,
                  QStringLiteral("TfrmConsultaEnvioWebQor.Executa")),
            }),
        }),
        M(QStringLiteral("mnuMercado"), QStringLiteral("Mercado"), 0, {
            M(QStringLiteral("mnuCNseg"), QStringLiteral("CNseg"), 0, {
                I(QStringLiteral("mnuCNsegTransmitir"), QStringLiteral("Transmitir dados..."), 0,
                  QStringLiteral("TfrmEnviaDados.Abre"), {QStringLiteral("2")}),
                I(QStringLiteral("mnuCNsegTestar"), QStringLiteral("Testar conexão ..."), 0,
                  QStringLiteral("TfrmEnviaDados.TestaConexao"), {QStringLiteral("2")}),
            }),
            M(QStringLiteral("mnuFenaprevi"), QStringLiteral("FENAPREVI"), 0, {
                I(QStringLiteral("mnuFenapreviTransmitir"), QStringLiteral("Transmitir dados..."), 0,
                  QStringLiteral("frmPrinc.TransmitirFenaprevi")),
                I(QStringLiteral("mnuFenapreviTestar"), QStringLiteral("Testar conexão..."), 0,
                  QStringLiteral("TfrmEnviaDados.TestaConexao"), {QStringLiteral("3")}),
                I(QStringLiteral("mnuFenapreviProtocolos"), QStringLiteral("Buscar Protocolos de Recebimento..."), 0,
                  QStringLiteral("TfrmEnviaDados.BuscaProtocolos"), {QStringLiteral("3")}).oculto(),
            }),
        }),
    });

    // ---- Relatórios
    auto relContratos = [](const QString &cap, int tag, const QString &opener) {
        return I(QString(), cap, tag, opener);
    };
    // In Exportar para Excel, each entry carries its quadro id both as tag and as its only arg.
    // The eight ids match the eight cases of TituloQuadroExcel. An id added here without a
    // matching case there would export a sheet with an empty title line.
    MenuItem relatorios = M(QStringLiteral("mnuRelatorios"), QStringLiteral("&Relatórios"), 0, {
        I(QStringLiteral("mnuRelQuadros"), QStringLiteral("Quadros..."), 0, QStringLiteral("TfrmRelatorios.Abre")),
        M(QStringLiteral("mnuRelCadastro"), QStringLiteral("Cadastro"), 0, {
            I(QString(), QStringLiteral("Cadastro de Pessoas Físicas/Jurídicas..."), 1, QStringLiteral("TRptCadastroPessosFisicasJuridicas.Imprime")),
            I(QString(), QStringLiteral("Cadastro de planos de Previdência Tradicional..."), 2, QStringLiteral("TRptCadPlanosBeneficios.Imprime"), {QStringLiteral("1")}),
            I(QString(), QStringLiteral("Cadastro de planos de ") + segPessoas + QStringLiteral("..."), 212,
              QStringLiteral("TRptCadPlanosBeneficios.Imprime"), {QStringLiteral("2")}),
            I(QString(), QStringLiteral("Cadastro de Planos de Capitalização..."), 213, QStringLiteral("TrptCadPlanCapit.Imprime")),
            I(QString(), QStringLiteral("Cadastro de Imóveis ..."), 3, QStringLiteral("TRptCadImoveis.Imprime")),
            I(QString(), QStringLiteral("Cadastro de Planos de PGBL/PAGP/PRGP/PRSA/PRI ..."), 4, QStringLiteral("TRptPGBLs.Imprime"), {QStringLiteral("4")}),
            I(QString(), QStringLiteral("Cadastro de Planos de VGBL/VAGP/VRGP/VRSA/PRI..."), 226, QStringLiteral("TRptPGBLs.Imprime"), {QStringLiteral("7")}),
            I(QString(), QStringLiteral("Cadastro de administradores de Fundos..."), 30, QStringLiteral("TRptPGBLAdmin.Imprime")),
            I(QString(), QStringLiteral("Cadastro de Resseguradoras Eventuais..."), 125, QStringLiteral("TfrmRelatRsg.Imprime")),
            relContratos(QStringLiteral("Cadastro de Contratos de Resseguro..."), 126, QStringLiteral("TfrmCadContratosRsgPrint.Executa")),
            relContratos(QStringLiteral("Cadastro de Contratos de Resseguro..."), 334, QStringLiteral("TfrmCadContratosRsgRPrint.Executa")),
            relContratos(QStringLiteral("Cadastro de LRS..."), 437, QStringLiteral("TFrmCadastroLRSPrint.Executa")),
        }),
        M(QStringLiteral("mnuRelQuestionarios"), QStringLiteral("Questionários"), 0, {
            I(QStringLiteral("mnuRelQTrimPrev"), QStringLiteral("Trimestral..."), 234, QStringLiteral("TFrmQuestoes.Abre"), {QStringLiteral("234")}),
            I(QStringLiteral("mnuRelQTrimSeg"), QStringLiteral("Trimestral..."), 123, QStringLiteral("TFrmQuestoes.Abre"), {QStringLiteral("123")}),
            I(QStringLiteral("mnuRelQTrimCap"), QStringLiteral("Trimestral..."), 235, QStringLiteral("TFrmQuestoes.Abre"), {QStringLiteral("235")}),
            I(QString(), QStringLiteral("Trimestral..."), 269, QStringLiteral("TDMQuestionarioTrimestral.GeraQuestionarioHTML"), {QStringLiteral("1")})
                .comGate(Gate::QuestTrimestral),
            I(QString(), QStringLiteral("Riscos (Seguros)..."), 273, QStringLiteral("TdmQuestionarioRiscos.GeraQuestionarioHTML"), {QStringLiteral("5")})
                .comGate(Gate::RelRiscosSeg),
            I(QString(), QStringLiteral("Riscos (Previdência)..."), 279, QStringLiteral("TdmQuestionarioRiscos.GeraQuestionarioHTML"), {QStringLiteral("3")})
                .comGate(Gate::RelRiscosPrev),
            I(QString(), QStringLiteral("Informática..."), 301, QStringLiteral("TDMQuestionarioInformatica.GeraQuestionarioHTML"), {QStringLiteral("4")})
                .comGate(Gate::QuestInformatica),
            I(QString(), QStringLiteral("Riscos..."), 428, QStringLiteral("TdmQuestionarioRiscosAnual.GeraQuestionarioHTML"), {QStringLiteral("6")}),
            I(QString(), QStringLiteral("Prudencial..."), 433, QStringLiteral("TDMQuestionarioPrudencial.GeraQuestionarioHTML"), {QStringLiteral("7")})
                .comGate(Gate::QuestPrudencial),
        }),
        I(QStringLiteral("mnuRelBensTotais"), QStringLiteral("Ativos Totais..."), 0, QStringLiteral("TRptBensTotais.Imprime")),
        I(QString(), QStringLiteral("Ativos Totais..."), 274, QStringLiteral("TRptBensAtivosTotais.Imprime")),
        M(QStringLiteral("mnuRelDRE"), QStringLiteral("DRE por Modelo de Publicação"), 0, {
            I(QString(), QStringLiteral("Capitalização..."), 236, QStringLiteral("TRptResultadoPeriodo.Imprime"), {QStringLiteral("1")}),
            I(QString(), QStringLiteral("Previdência..."), 237, QStringLiteral("TRptResultadoPeriodo.Imprime"), {QStringLiteral("2")}),
            I(QString(), QStringLiteral("Seguros..."), 238, QStringLiteral("TRptResultadoPeriodo.Imprime"), {QStringLiteral("3")}),
            I(QString(), QStringLiteral("Previdência e Seguros..."), 238, QStringLiteral("TRptResultadoPeriodo.Imprime"), {QStringLiteral("4")}),
            I(QString(), QStringLiteral("Seguros e Previdência..."), 238, QStringLiteral("TRptResultadoPeriodo.Imprime"), {QStringLiteral("5")}),
            I(QString(), QStringLiteral("SSPEs..."), 436, QStringLiteral("TRptResultadoPeriodo.Imprime"), {QStringLiteral("7")}),
        }),
        I(QStringLiteral("mnuRelLimiteRet"), QStringLiteral("Cálculo do Limite de Retenção..."), 157, QStringLiteral("TrptValidaLimiteRet.Imprime")),
        M(QStringLiteral("mnuRelGerLimiteRet"), QStringLiteral("Cálculo do Limite de Retenção"), 0, {
            I(QStringLiteral("VLR1"), QStringLiteral("por Empresa..."), 0, QStringLiteral("frmPrinc.VLR1Click")),
            I(QStringLiteral("VLRComErros1"), QStringLiteral("Empresas com Erros..."), 0, QStringLiteral("frmPrinc.VLRComErros1Click")),
        }),
        I(QStringLiteral("mnuRelQuadrosOperadores"), QStringLiteral("Quadros com operadores..."), 0, QStringLiteral("TfrmRelQuadrosOperadores.Executa")),
        M(QStringLiteral("mnuExportarExcel"), QStringLiteral("Exportar para Excel"), 0, {
            I(QStringLiteral("mnuExcelQ22A"), QStringLiteral("Q22A..."), 34, QStringLiteral("frmPrinc.ExportQuadroToExcel"), {QStringLiteral("34")}),
            I(QStringLiteral("mnuExcelQ22P"), QStringLiteral("Q22P..."), 35, QStringLiteral("frmPrinc.ExportQuadroToExcel"), {QStringLiteral("35")}),
            I(QStringLiteral("mnuExcelQ23"), QStringLiteral("Q23..."), 36, QStringLiteral("frmPrinc.ExportQuadroToExcel"), {QStringLiteral("36")}),
            I(QStringLiteral("mnuExcelQ23R"), QStringLiteral("Q23R..."), 311, QStringLiteral("frmPrinc.ExportQuadroToExcel"), {QStringLiteral("311")}),
            I(QStringLiteral("mnuExcelQ25B"), QStringLiteral("Q25B..."), 338, QStringLiteral("frmPrinc.ExportQuadroToExcel"), {QStringLiteral("338")}),
            I(QStringLiteral("mnuExcelQ27"), QStringLiteral("Q27..."), 40, QStringLiteral("frmPrinc.ExportQuadroToExcel"), {QStringLiteral("40")}),
            I(QStringLiteral("mnuExcelQ28"), QStringLiteral("Q28..."), 41, QStringLiteral("frmPrinc.ExportQuadroToExcel"), {QStringLiteral("41")}),
            I(QStringLiteral("mnuExcelQ90"), QStringLiteral("Q90..."), 363, QStringLiteral("frmPrinc.ExportQuadroToExcel"), {QStringLiteral("363")}),
        }),
    });

    // ---- Janelas and help
    MenuItem janelas = M(QStringLiteral("mnuJanelas"), QStringLiteral("&Janelas"), 0, {
        I(QStringLiteral("mnuCascata"), QStringLiteral("&Cascata"), 0, QStringLiteral("frmPrinc.Cascata")),
        I(QStringLiteral("mnuOrganizarIcones"), QStringLiteral("&Organizar ícones"), 0, QStringLiteral("frmPrinc.OrganizarIcones")),
        I(QStringLiteral("mnuMinimizarTodas"), QStringLiteral("&Minimizar todas"), 0, QStringLiteral("frmPrinc.MinimizarTodas")),
    });
    // Ajuda's caption is "&?". All three of its entries have fixed names, so positional naming
    // does not touch them.
    MenuItem ajuda = M(QStringLiteral("mnuAjuda"), QStringLiteral("&?"), 0, {
        I(QStringLiteral("mnuAtualizacoes"), QStringLiteral("A&tualizações das Publicações..."), 0, QStringLiteral("TfrmSelAtualizacao.Abre")),
        I(QStringLiteral("mnuQuadrosSetores"), QStringLiteral("Quadros e Setores Responsáveis..."), 0, QStringLiteral("MostraConsultaQuadrosSetores")),
        I(QStringLiteral("mnuSobre"), QStringLiteral("&Sobre o QORZORPA..."), 0, QStringLiteral("AbreSobre")),
    });

    // ---- The hidden templates
    const QStringList capsVida = {QStringLiteral("&Premios Retidos..."), QStringLiteral("&Beneficios Pagos..."),
                                  QStringLiteral("&Resgates..."), QStringLiteral("&Provisões Matemáticas...")};
    // In mnuSeguro, unnamed children take positional names: "&Mapas Demonstrativos..." becomes
    // mnuSeguro_1. The porTipo items under mnuVidaIndividual become mnuVidaIndividual_1 to _4, and
    // the super items under mnuSegPessoasInd become mnuSegPessoasInd_1 to _4. Tags 201, 200, 202
    // and 214 follow the caps order, not numeric order.
    MenuItem seguro = M(QStringLiteral("mnuSeguro"), QStringLiteral("&Seguros"), 0, {
        I(QString(), QStringLiteral("&Mapas Demonstrativos..."), 143, QStringLiteral("TfrmMapas.Abre")),
        I(QString(), QStringLiteral("&Mapas por Vigência..."), 211, QStringLiteral("TfrmMapasVigencia.Abre")),
        I(QString(), QStringLiteral("&Mapas por Vigência..."), 241, QStringLiteral("TFrmMapasVigencia2003.Abre")),
        M(QStringLiteral("mnuVidaIndividual"), QStringLiteral("&Vida Individual/Dotal"), 210,
          porTipo(QString(), capsVida, {201, 200, 202, 214}, QStringLiteral("2"))),
        M(QStringLiteral("mnuSegPessoasInd"), segPessoas, 387,
          super({QStringLiteral("Prêmios Emitidos..."), QStringLiteral("Benefícios Pagos..."), QStringLiteral("Resgates Pagos..."),
                 QStringLiteral("Provisões Técnicas...")}, {388, 392, 396, 401}, QStringLiteral("2"), kN, kF)),
        M(QStringLiteral("mnuVGBL"), QStringLiteral("VGBL/VAGP/VRGP/VRSA/PRI"), 225, [&] {
            // The VGBL children are, in order: four porTipo items with tipo "7" (positions 1–4),
            // provisões por Fundo (5), four super items (6–9), Distribuição regional (10) and
            // Rentabilidade (11). Named submenus follow. Inserting an item before position 11
            // changes the generated names of every unnamed item after it.
            QList<MenuItem> c = porTipo(QString(), {QStringLiteral("Prêmios retidos..."), QStringLiteral("Benefícios pagos..."),
                                                    QStringLiteral("Resgates..."), QStringLiteral("Provisões matemáticas...")},
                                        {227, 228, 229, 230}, QStringLiteral("7"));
            // The opener receives the same "7" that porTipo passed as tipo for this submenu.
            c << I(QString(), QStringLiteral("&Provisões matemáticas por Fundo..."), 0, QStringLiteral("TfrmProvMatFundo.Abre"), {QStringLiteral("7")});
            // These become mnuVGBL_6 to _9, with args {"7", "N", "False"}.
            c << super({QStringLiteral("Contribuições Arrecadadas..."), QStringLiteral("Benefícios Pagos..."), QStringLiteral("Resgates Pagos..."),
                        QStringLiteral("Provisões Técnicas...")}, {390, 394, 398, 403}, QStringLiteral("7"), kN, kF);
            // This becomes mnuVGBL_10.
            c << I(QString(), QStringLiteral("&Distribuição regional..."), 233, QStringLiteral("TfrmPGBLDistReg.AbreVGBL"));
            // The args have the same shape rentab produces: the tag 58, then the number "7". This
            // entry becomes mnuVGBL_11.
            c << I(QString(), QStringLiteral("Rentabilidade"), 58, QStringLiteral("TfrmPGBLRentab.Abre"), {QStringLiteral("58"), QStringLiteral("7")});
            // Only vs is dated from 03/2006 here.
            c << M(QStringLiteral("MnuSegRentCobDif"), QStringLiteral("Ren&tabilidade/Cobertura em Diferimento"), 231,
                   rentab(231, {{v, 7}, {va, 8}, {vr, 9}, {vs, 17}}, 3));
            // The Benefício list adds pri with 18, so both vs and pri are dated from 03/2006.
            c << M(QStringLiteral("MnuSegRentCobBen"), QStringLiteral("Ren&tabilidade/Cobertura em Benefício"), 232,
                   rentab(232, {{v, 7}, {va, 8}, {vr, 9}, {vs, 17}, {pri, 18}}, 3));
            // A fixed name, so this separator is not renamed when items before it move.
            c << Sep(QStringLiteral("N15"));
            // The Ativos dates are 11/2002 for VGBL, 01/2003 for VAGP and VRGP, and 03/2006 for
            // VRSA and PRI. The FIE list dates vs and pri through gateFrom 3. The FIFE list passes
            // -1, so none of its entries are dated.
            c << M(QStringLiteral("Fundos1"), QStringLiteral("&Fundos"), 0, {
                M(QStringLiteral("mnuFundosVGBLAtivos"), QStringLiteral("Ativos"), 0, {
                    ativoFundo(v, QStringLiteral("TFrmAtivosFundosVGBL.Abre"), D(2002, 11)),
                    ativoFundo(va, QStringLiteral("TFrmAtivosFundosVAGP.Abre"), D(2003, 1)),
                    ativoFundo(vr, QStringLiteral("TFrmAtivosFundosVRGP.Abre"), D(2003, 1)),
                    ativoFundo(vs, QStringLiteral("TFrmAtivosFundosVRSA.Abre"), D(2006, 3)),
                    ativoFundo(pri, QStringLiteral("TFrmAtivosFundosPRIVI.Abre"), D(2006, 3)),
                }),
                M(QStringLiteral("mnuFundosVGBLResFIE"), QStringLiteral("Resultados e Outros Valores - FIE"), 247,
                  resOutros(247, QStringLiteral("TFrmResOutrosValores.Abre"), {{v, 7}, {va, 8}, {vr, 9}, {vs, 17}, {pri, 18}}, 3)),
                M(QStringLiteral("mnuFundosVGBLResFIFE"), QStringLiteral("Resultados e Outros Valores - FIFE"), 340,
                  resOutros(340, QStringLiteral("TFrmResOutrosValoresFIFE.Abre"), {{v, 7}, {va, 8}, {vr, 9}, {vs, 17}, {pri, 18}}, -1)),
            });
            // The lambda is invoked immediately, so its list is built with << and passed directly
            // as the children argument of M.
            return c;
        }()),
        M(QStringLiteral("mnuOperResseguros"), QStringLiteral("Operação com &resseguros"), 148, {
            I(QString(), QStringLiteral("Provisão de sinistros junto a Resseguradoras Locais..."), 135, QStringLiteral("TfrmProvRessegLocais.Abre")),
            I(QString(), QStringLiteral("Provisão de sinistros junto a Resseguradoras Estrangeiras..."), 134, QStringLiteral("TfrmProvisoesResseguradoras.Abre")),
            Sep(),
            I(QString(), QStringLiteral("Rating de Resseguradoras Eventuais..."), 137, QStringLiteral("TfrmAgRating.Abre")),
        }),
        I(QString(), QStringLiteral("&Distribuição regional..."), 28, QStringLiteral("TfrmDistribRegional.Abre"), {QStringLiteral("2")}),
        I(QStringLiteral("mnuQTSeg"), QStringLiteral("&Questionário Trimestral..."), 123, QStringLiteral("TfrmQuestionario.Abre")),
        I(QString(), QStringLiteral("Sinistro / Prêmio Projetado..."), 310, QStringLiteral("TfrmSinistroPremioProjetado.Abre"), {QStringLiteral("2")}),
        M(QStringLiteral("mnuCRCredSeg"), QStringLiteral("Capital de Risco de Crédito "), 364, {
            M(QString(), QStringLiteral("Parcela 1 (CRCred1)"), 361, {
                I(QString(), QStringLiteral("Resseguradores/SSPEs..."), 354, QStringLiteral("TFrmCapAdiRiscCredcred1R.Abre"), {QStringLiteral("2")}),
                I(QString(), QStringLiteral("Seguradoras e EAPC's..."), 355, QStringLiteral("TfrmCapAdRiscCred1.Abre"), {QStringLiteral("355")}),
            }),
            I(QString(), QStringLiteral("Parcela 2 (CRCred2)..."), 363, QStringLiteral("TfrmCapAdRiscCredCred2.Abre")),
        }),
    });

    // planosNovos uses four openers with the arg "True" and tags 47 to 50, followed by super items
    // with tags 386, 391, 395 and 400 and args {"1", "N", "True"}.
    QList<MenuItem> planosNovos;
    planosNovos << I(QString(), QStringLiteral("&Contribuições Emitidas..."), 47, QStringLiteral("TfrmContribuicoes.Abre"), {kT})
                << I(QString(), QStringLiteral("&Benefícios Pagos..."), 48, QStringLiteral("TfrmBeneficiosPagos.Abre"), {kT})
                << I(QString(), QStringLiteral("&Resgates Pagos..."), 49, QStringLiteral("TfrmResgatesPagos.Abre"), {kT})
                << I(QString(), QStringLiteral("&Provisões Matematicas..."), 50, QStringLiteral("TfrmProvMat.Abre"), {kT});
    planosNovos << super({QStringLiteral("Contribuições Arrecadadas..."), QStringLiteral("Benefícios Pagos..."), QStringLiteral("Resgates Pagos..."),
                          QStringLiteral("Provisões Técnicas...")}, {386, 391, 395, 400}, QStringLiteral("1"), kN, kT);
    // planosBloq uses the AbreBloqueados openers without args, then super with situ kB, which
    // gives {"1", "B", "True"}. Its tags are the same as in planosNovos, so the opener and args
    // are what separate the two lists.
    QList<MenuItem> planosBloq;
    planosBloq << I(QString(), QStringLiteral("&Contribuições Emitidas..."), 47, QStringLiteral("TfrmContribuicoes.AbreBloqueados"))
               << I(QString(), QStringLiteral("&Benefícios Pagos..."), 48, QStringLiteral("TfrmBeneficiosPagos.AbreBloqueados"))
               << I(QString(), QStringLiteral("&Resgates Pagos..."), 49, QStringLiteral("TfrmResgatesPagos.AbreBloqueados"))
               << I(QString(), QStringLiteral("&Provisões Matematicas..."), 50, QStringLiteral("TfrmProvMat.AbreBloqueados"));
    planosBloq << super({QStringLiteral("Contribuições Arrecadadas..."), QStringLiteral("Benefícios Pagos.."), QStringLiteral("Resgates Pagos..."),
                         QStringLiteral("Provisões Técnicas...")}, {386, 391, 395, 400}, QStringLiteral("1"), kB, kT);

    // tradicional reuses tags 47 to 50 and the Abre openers, but with "False". It adds
    // Distribuição regional with tag 0 and arg "1", then super with {"1", "N", "False"}.
    QList<MenuItem> tradicional;
    tradicional << I(QString(), QStringLiteral("&Contribuições arrecadadas..."), 47, QStringLiteral("TfrmContribuicoes.Abre"), {kF})
                << I(QString(), QStringLiteral("&Benefícios pagos..."), 48, QStringLiteral("TfrmBeneficiosPagos.Abre"), {kF})
                << I(QString(), QStringLiteral("&Resgates pagos..."), 49, QStringLiteral("TfrmResgatesPagos.Abre"), {kF})
                << I(QString(), QStringLiteral("&Provisões matemáticas..."), 50, QStringLiteral("TfrmProvMat.Abre"), {kF})
                << I(QString(), QStringLiteral("Distribuição &regional..."), 0, QStringLiteral("TfrmDistribRegional.Abre"), {QStringLiteral("1")});
    tradicional << super({QStringLiteral("Contribuições Arrecadadas..."), QStringLiteral("Benefícios Pagos..."), QStringLiteral("Resgates Pagos..."),
                          QStringLiteral("Provisões Técnicas...")}, {386, 391, 395, 400}, QStringLiteral("1"), kN, kF);

    // Two "&Previdência tradicional" submenus share tag 144. mnuMovPlanoBeneficio1 lists
    // tradicional flat. mnuMovPlanoBeneficio2 splits into unnamed "Planos novos" and "Planos
    // bloqueados" submenus, which become mnuMovPlanoBeneficio2_1 and _2; their items become names
    // such as mnuMovPlanoBeneficio2_1_1.
    MenuItem previdencia = M(QStringLiteral("mnuPrevidencia"), QStringLiteral("&Previdência"), 0, {
        M(QStringLiteral("mnuMovPlanoBeneficio1"), QStringLiteral("&Previdência tradicional"), 144, tradicional),
        M(QStringLiteral("mnuMovPlanoBeneficio2"), QStringLiteral("&Previdência tradicional"), 144, {
            M(QString(), QStringLiteral("Planos &novos"), 0, planosNovos),
            M(QString(), QStringLiteral("Planos &bloqueados"), 0, planosBloq),
            I(QString(), QStringLiteral("&Distribuição Regional..."), 0, QStringLiteral("TfrmDistribRegional.Abre"), {QStringLiteral("1")}),
        }),
        M(QStringLiteral("mnuPGBL"), QStringLiteral("PGBL/PAGP/PRGP/PRSA/PRI"), 215, [&] {
            // The PGBL children are, in order: porTipo with tipo "4" (positions 1–4), provisões
            // por Fundo (5), Distribuição regional (6), super (7–10) and Rentabilidade (11). The
            // named rentab submenus and N14 take positions 12–14, and Movimento falls at 15, so it
            // becomes mnuPGBL_15.
            QList<MenuItem> c = porTipo(QString(), {QStringLiteral("&Contribuições arrecadadas..."), QStringLiteral("&Beneficios pagos..."),
                                                    QStringLiteral("&Resgates..."), QStringLiteral("&Provisões matemáticas...")},
                                        {216, 217, 218, 219}, QStringLiteral("4"));
            c << I(QString(), QStringLiteral("&Provisões matemáticas por Fundo..."), 0, QStringLiteral("TfrmProvMatFundo.Abre"), {QStringLiteral("4")});
            c << I(QString(), QStringLiteral("&Distribuição regional..."), 59, QStringLiteral("TfrmPGBLDistReg.AbrePGBL"));
            c << super({QStringLiteral("Contribuições Arrecadadas..."), QStringLiteral("Benefícios Pagos..."), QStringLiteral("Resgates Pagos..."),
                        QStringLiteral("Provisões Técnicas...")}, {389, 393, 397, 402}, QStringLiteral("4"), kN, kF);
            // The args are {"58", "4"}, the same shape as the VGBL entry but with this submenu's
            // number.
            c << I(QString(), QStringLiteral("Rentabilidade ..."), 58, QStringLiteral("TfrmPGBLRentab.Abre"), {QStringLiteral("58"), QStringLiteral("4")});
            // Only ps (15) is dated from 03/2006 here. The Benefício list below adds pri (16), and
            // it is dated too.
            c << M(QStringLiteral("MnuPrevRentCobDif"), QStringLiteral("Ren&tabilidade/Cobertura em Diferimento"), 231,
                   rentab(231, {{pg, 4}, {pa, 5}, {pr, 6}, {ps, 15}}, 3));
            c << M(QStringLiteral("MnuPrevRentCobBen"), QStringLiteral("Ren&tabilidade/Cobertura em Benefício"), 232,
                   rentab(232, {{pg, 4}, {pa, 5}, {pr, 6}, {ps, 15}, {pri, 16}}, 3));
            // A fixed name, so this separator is not renamed when items before it move.
            c << Sep(QStringLiteral("N14"));
            c << I(QString(), QStringLiteral("&Movimento - período de diferimento..."), 147, QStringLiteral("TfrmPGBLMovimento.Abre"));
            // Ativos1 carries tag 146, unlike its VGBL counterpart Fundos1 with tag 0. Its FIE
            // list is ordered pg, pr, pa, so gateFrom 3 still dates exactly ps and pri, and FIFE
            // dates none.
            c << M(QStringLiteral("Ativos1"), QStringLiteral("&Fundos"), 146, {
                M(QStringLiteral("mnuFundosPGBLAtivos"), QStringLiteral("Ativos"), 0, {
                    ativoFundo(pg, QStringLiteral("TFrmAtivosFundosPGBL.Abre"), D(2002, 11)),
                    ativoFundo(pa, QStringLiteral("TFrmAtivosFundosPAGP.Abre"), D(2003, 1)),
                    ativoFundo(pr, QStringLiteral("TFrmAtivosFundosPRGP.Abre"), D(2003, 1)),
                    ativoFundo(ps, QStringLiteral("TFrmAtivosFundosPRSA.Abre"), D(2006, 3)),
                    ativoFundo(pri, QStringLiteral("TFrmAtivosFundosPRIPREV.Abre"), D(2006, 3)),
                }),
                M(QStringLiteral("mnuFundosPGBLResFIE"), QStringLiteral("Resultados e Outros Valores - FIE"), 247,
                  resOutros(247, QStringLiteral("TFrmResOutrosValores.Abre"), {{pg, 4}, {pr, 6}, {pa, 5}, {ps, 15}, {pri, 16}}, 3)),
                M(QStringLiteral("mnuFundosPGBLResFIFE"), QStringLiteral("Resultados e Outros Valores - FIFE"), 340,
                  resOutros(340, QStringLiteral("TFrmResOutrosValoresFIFE.Abre"), {{pg, 4}, {pr, 6}, {pa, 5}, {ps, 15}, {pri, 16}}, -1)),
            });
            return c;
        }()),
        I(QStringLiteral("mnuQTPrev"), QStringLiteral("&Questionário Trimestral..."), 234, QStringLiteral("TfrmQuestionario.Abre")),
        M(QStringLiteral("mnuCRCredPrev"), QStringLiteral("Capital de Risco de Crédito "), 364, {
            I(QString(), QStringLiteral("Parcela 1 (CRCred1)..."), 358, QStringLiteral("TfrmCapAdRiscCred1.Abre"), {QStringLiteral("358")}),
            I(QString(), QStringLiteral("Parcela 2 (CRCred2)..."), 363, QStringLiteral("TfrmCapAdRiscCredCred2.Abre")),
        }),
    });

    // Capitalização's unnamed leaves become mnuCapitalizacao_1 to _3. Each Capital de Risco
    // submenu passes its Parcela 1 tag as the opener arg, here 359, while Parcela 2 has tag 363
    // and no args.
    MenuItem capitalizacao = M(QStringLiteral("mnuCapitalizacao"), QStringLiteral("&Capitalização"), 220, {
        I(QString(), QStringLiteral("Provisões dos Títulos de Capitalização..."), 204, QStringLiteral("TfrmProvTitulos.Abre")),
        I(QString(), QStringLiteral("Movimento de Títulos..."), 205, QStringLiteral("TfrmMovTitulo.Abre")),
        I(QString(), QStringLiteral("Movimentos dos Títulos de Capitalização..."), 384, QStringLiteral("TfrmMovTitulosQ101.Abre")),
        I(QStringLiteral("mnuQTCap"), QStringLiteral("&Questionário Trimestral..."), 235, QStringLiteral("TfrmQuestionario.Abre")),
        M(QStringLiteral("mnuCRCredCap"), QStringLiteral("Capital de Risco de Crédito "), 364, {
            I(QString(), QStringLiteral("Parcela 1 (CRCred1)..."), 359, QStringLiteral("TfrmCapAdRiscCred1.Abre"), {QStringLiteral("359")}),
            I(QString(), QStringLiteral("Parcela 2 (CRCred2)..."), 363, QStringLiteral("TfrmCapAdRiscCredCred2.Abre")),
        }),
        I(QStringLiteral("mnuMovSorteios"), QStringLiteral("Movimento de Sorteios de Títulos"), 0, QStringLiteral("TformMovimentoSorteioTitulos.Executa")),
    });

    // The two "Movimentação de Resseguros por Cedentes..." entries share a caption and the gate
    // TrimestralResseguro. Only their tags (325 and 336) and openers differ.
    MenuItem resseguros = M(QStringLiteral("mnuResseguros"), QStringLiteral("&Resseguros"), 0, {
        I(QString(), QStringLiteral("Mapas &Demonstrativos..."), 143, QStringLiteral("TfrmMapas.Abre")),
        I(QString(), QStringLiteral("Movimentação de Resseguros por Cedentes..."), 325, QStringLiteral("TfrmCadMovResseg.Abre"))
            .comGate(Gate::TrimestralResseguro),
        I(QString(), QStringLiteral("Movimentação de Resseguros por Cedentes..."), 336, QStringLiteral("TfrmCadMovRessegM.Abre"))
            .comGate(Gate::TrimestralResseguro),
        I(QString(), QStringLiteral("Mapas Demonstrativos por Grupos..."), 326, QStringLiteral("TfrmMapasGrupos.Abre")),
        I(QString(), QStringLiteral("Movimentação de Resseguros - Aceite..."), 339, QStringLiteral("TfrmMovResAceite.Abre")),
        I(QString(), QStringLiteral("Movimentação de Resseguros - Repasse..."), 337, QStringLiteral("TfrmMovResRepasse.Abre")),
        M(QStringLiteral("mnuCRCredRess"), QStringLiteral("Capital de Risco de Crédito "), 364, {
            M(QString(), QStringLiteral("Parcela 1 (CRCred1)"), 362, {
                I(QString(), QStringLiteral("Resseguradores/SSPEs..."), 360, QStringLiteral("TFrmCapAdiRiscCredcred1R.Abre"), {QStringLiteral("3")}),
                I(QString(), QStringLiteral("Seguradoras..."), 357, QStringLiteral("TfrmCapAdRiscCred1.Abre"), {QStringLiteral("357")}),
            }),
            I(QString(), QStringLiteral("Parcela 2 (CRCred2)..."), 363, QStringLiteral("TfrmCapAdRiscCredCred2.Abre")),
        }),
    });

    // This wrapper's caption is "Invisivel". Its four children are the full template menus, and
    // they keep their own names.
    MenuItem mercados = M(QStringLiteral("mnuMercados"), QStringLiteral("Invisivel"), 0,
                          {seguro, previdencia, capitalizacao, resseguros});
    // Only the wrapper gets this flag; nothing here changes it on the templates inside.
    mercados.designVisible = false;

    // This order is the menu-bar order. Every top-level entry has a fixed name, which gives
    // positional naming its roots.
    return {arquivo, editar, conclusao, relatorios, janelas, ajuda, mercados};
}

// nameChildren works depth-first. A child without a name gets its parent's name, "_" and its
// 1-based position among all siblings, counting named ones and separators. Its own children are
// then named from that new name. For example, "&Pessoas Físicas/Jurídicas..." is third under
// mnuCadastros, so it becomes mnuCadastros_3. Inserting or removing an item renames every unnamed
// sibling after it, together with all of their descendants.
void nameChildren(MenuItem &item)
{
    for (int i = 0; i < item.children.size(); ++i) {
        MenuItem &c = item.children[i];
        // The parent is named before this recursion reaches its children, so a chain like
        // mnuCRCredSeg, then mnuCRCredSeg_1, then mnuCRCredSeg_1_1 builds up level by level.
        if (c.name.isEmpty())
            c.name = item.name + QLatin1Char('_') + QString::number(i + 1);
        nameChildren(c);
    }
}

} // namespace

// Every caller receives a const reference to one shared tree, so items are never edited in place.
const QList<MenuItem> &MenuTree()
{
    // A function-local static is initialised once, on the first call, and the language makes that
    // initialisation thread-safe. Building and naming therefore happen exactly once.
    static const QList<MenuItem> tree = [] {
        QList<MenuItem> t = buildTree();
        // Every top-level menu already has a name, so naming starts at their children.
        for (MenuItem &m : t)
            nameChildren(m);
        return t;
    }();
    return tree;
}

} // namespace qor::menu
