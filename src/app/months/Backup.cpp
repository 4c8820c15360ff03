#include "app/months/Backup.h"

#include "app/months/ManutencaoMes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace qor::meses {

using db::FieldType;
using db::Param;
using db::ParamList;

namespace {


QString textoConexao(const QString &arquivo)
{
    return QStringLiteral("Provider=QSQLITE;Data Source=") + arquivo;
}

// Reopens the main connection however a job ended.
struct Reabre {
    db::Connection &c;
    ~Reabre()
    {
        try {
            if (!c.isOpen())
                c.open();
        } catch (...) {
        }
    }
};

// Copies a file through a temporary name, so that the target is never half
// written.
bool copiaArquivo(const QString &de, const QString &para)
{
    const QString tmp = para + QStringLiteral(".tmp");
    QFile::remove(tmp);
    if (!QFile::copy(de, tmp))
        return false;
    QFile::setPermissions(tmp, QFile::permissions(tmp) | QFileDevice::WriteOwner);
    if (QFileInfo::exists(para) && !QFile::remove(para)) {
        QFile::remove(tmp);
        return false;
    }
    return QFile::rename(tmp, para);
}

QDate comoData(const QVariant &v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool igual(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool temColuna(const QList<db::ColumnInfo> &cols, const char *nome)
{
    for (const auto &c : cols)
        if (igual(c.name, QString::fromLatin1(nome)))
            return true;
    return false;
}

// The condition and parameters that restrict a table to the company's month.
QString filtroMes(const QList<db::ColumnInfo> &cols, const QString &prefixo, const QString &entidade, const QDate &mes,
                  ParamList &p, bool *pula)
{
    QStringList cond;
    *pula = false;
    if (temColuna(cols, "entCodigo")) {
        cond << prefixo + QStringLiteral("entCodigo = :entCodigo");
        p << Param(QStringLiteral("entCodigo"), FieldType::String, entidade);
    }
    if (temColuna(cols, "mrfMesAno")) {
        cond << prefixo + QStringLiteral("mrfMesAno = :mrfMesAno");
        p << Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, mes);
    } else if (temColuna(cols, "dtrTrimestre")) {
        const int t = TrimestreCopia(mes);
        if (t == 0)
            *pula = true;
        cond << prefixo + QStringLiteral("dtrTrimestre = :dtrTrimestre");
        p << Param(QStringLiteral("dtrTrimestre"), FieldType::Integer, t);
    }
    return cond.join(QStringLiteral(" AND "));
}

void compactaFinal(db::Connection &principal, QStringList &avisos, bool guardaCopia, const QDate &hoje)
{
    const QString arquivo = principal.databasePath();
    const QFileInfo fi(arquivo);
    principal.close();
    const QString cmp = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".cmp"));
    const QString copia = NomeCopiaManutencao(fi.absolutePath(), hoje);
    QFile::remove(cmp);
    if (CompactaBanco(arquivo, cmp) && QFile::rename(arquivo, copia)) {
        if (!QFile::rename(cmp, arquivo)) {
            QFile::rename(copia, arquivo);
        } else if (!guardaCopia) {
            QFile::remove(copia);
        }
    } else {
        QFile::remove(cmp);
        avisos << QStringLiteral("Não foi possível gerar o backup de dados.\r\nPode ser que outro usuário tenha se conectado a base.");
    }
    principal.open();
}

} // namespace

QString NomeCopiaManutencao(const QString &pasta, const QDate &hoje)
{
    const QDir d(pasta);
    for (int n = 1;; ++n) {
        const QString copia = d.filePath(QStringLiteral("QOR%1_%2.fbk").arg(hoje.toString(QStringLiteral("yyyyMMdd"))).arg(n));
        if (!QFileInfo::exists(copia))
            return copia;
    }
}

QString NomeBackupPadrao(const QString &pasta, const QDate &hoje)
{
    return QDir(pasta).filePath(QStringLiteral("Qor") + hoje.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".fbk"));
}

bool BaseCompativel(const QString &arquivo, QString *motivo)
{
    try {
        db::Connection t(textoConexao(arquivo));
        t.open();
        bool temConsts = false;
        for (const QString &n : t.tables())
            if (igual(n, QStringLiteral("CONSTS")))
                temConsts = true;
        if (!temConsts) {
            if (motivo)
                *motivo = QStringLiteral("O arquivo não é uma base de dados do QORZORPA.");
            return false;
        }
        const QVariant v = t.scalar(QStringLiteral("SELECT cntVersaoEsquema FROM CONSTS"));
        t.close();
        if (v.isNull() || v.toInt() != 7) {
            if (motivo)
                *motivo = QStringLiteral("A versão da base de dados do arquivo não é compatível com esta versão do QORZORPA.");
            return false;
        }
        return true;
    } catch (const std::exception &) {
        if (motivo)
            *motivo = QStringLiteral("O arquivo não é uma base de dados do QORZORPA.");
        return false;
    }
}

QString GeraBackup(db::Connection &principal, const QString &destino)
{
    QString alvo = destino;
    if (QFileInfo(alvo).suffix().isEmpty())
        alvo += QStringLiteral(".fbk");
    const QString arquivo = principal.databasePath();
    principal.close();
    Reabre r{principal};
    if (QFileInfo(alvo).absoluteFilePath() == QFileInfo(arquivo).absoluteFilePath() || !copiaArquivo(arquivo, alvo))
        throw EQorError(QStringLiteral("Erro na geração de backup."));
    return alvo;
}

void RecuperaBackup(db::Connection &principal, const QString &arquivoBackup)
{
    const QString arquivo = principal.databasePath();
    const QString antigo = QFileInfo(arquivo).dir().filePath(QStringLiteral("qorOld.mdb"));
    principal.close();
    Reabre r{principal};
    if (!QFileInfo::exists(arquivoBackup))
        throw EQorError(QStringLiteral("Arquivo de backup não encontrado."));
    QFile::remove(antigo);
    const bool usado = BancoEmUso(arquivo);
    if (usado)
        throw EQorError(QStringLiteral("Banco de dados em uso. Impossível recuperar backup"));
    if (!QFile::rename(arquivo, antigo))
        throw EQorError(QStringLiteral("Banco de dados em uso. Impossível recuperar backup"));
    if (!QFile::copy(arquivoBackup, arquivo)) {
        QFile::remove(arquivo);
        QFile::rename(antigo, arquivo);
        throw EQorError(QStringLiteral("Erro na recuperação do backup"));
    }
    QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::WriteOwner);
    // The restored file must open and pass the schema check before the
    // previous database is let go.
    QString motivo;
    if (!BaseCompativel(arquivo, &motivo)) {
        QFile::remove(arquivo);
        QFile::rename(antigo, arquivo);
        throw EQorError(QStringLiteral("Erro na recuperação do backup. Verifique se há alguém usando o sistema e tente outra vez.\n") + motivo);
    }
    QFile::remove(antigo);
}

// ---------------------------------------------------------------------------

QList<int> AnosDaEmpresa(db::Connection &c, const QString &entidade)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("Select distinct year(mrfMesAno) as Ano from entidades where entcodigo = :Entidade"));
    q.setParam(QStringLiteral("Entidade"), entidade, FieldType::String);
    q.open();
    QList<int> r;
    for (q.first(); !q.eof(); q.next())
        r << q.field(0).asInteger();
    return r;
}

QList<QDate> MesesDoAno(db::Connection &c, const QString &entidade, int ano)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("Select distinct mrfMesAno from Entidades where entcodigo = :Entidade And  year(mrfmesano) = :Ano"));
    q.setParam(QStringLiteral("Entidade"), entidade, FieldType::String);
    q.setParam(QStringLiteral("Ano"), ano, FieldType::Integer);
    q.open();
    QList<QDate> r;
    for (q.first(); !q.eof(); q.next())
        r << comoData(q.field(0).value());
    return r;
}

int TrimestreCopia(const QDate &mes)
{
    switch (mes.month()) {
    case 3: case 4: return mes.year() * 10 + 1;
    case 7: case 8: return mes.year() * 10 + 2;
    case 9: case 10: return mes.year() * 10 + 3;
    case 1: case 2: return mes.year() * 10 - 6;
    default: return 0;
    }
}

QStringList TabelasCopia(db::Connection &catalogo, const QString &modo)
{
    static const QStringList fora{QStringLiteral("AtoSocietarioProcesso"), QStringLiteral("Fundos"), QStringLiteral("Imoveis"),
                                  QStringLiteral("Periodo"), QStringLiteral("Planos"), QStringLiteral("ProcessosZorpa"),
                                  QStringLiteral("RessegEventuais"), QStringLiteral("PlanosCNPJ"), QStringLiteral("PlanoIndices"),
                                  QStringLiteral("Consts"), QStringLiteral("Organogramas")};
    db::Query q(&catalogo);
    q.setSql(QStringLiteral("SELECT tabNome FROM bib_Tabelas WHERE tabMensal = True OR tabTrimestral = True")
             + (modo == QLatin1String("imp") ? QStringLiteral(" ORDER BY tabInsertOrder") : QString()));
    q.open();
    QStringList r;
    for (q.first(); !q.eof(); q.next()) {
        const QString n = q.field(0).asString();
        bool excluida = false;
        for (const QString &f : fora)
            excluida = excluida || igual(f, n);
        if (!excluida)
            r << n;
    }
    return r;
}

QString CopiaTabelas(db::Connection &destino, const QString &origem, const QStringList &tabelas,
                     const QString &entidade, const QDate &mes, const Progresso &p)
{
    if (origem.contains(QLatin1Char('"')))
        throw EQorError(QStringLiteral("O nome do arquivo não pode conter aspas: %1").arg(origem));
    db::Connection fonte(textoConexao(origem));
    fonte.open();
    QStringList naFonte;
    for (const QString &t : fonte.tables())
        naFonte << t.toLower();
    QStringList noDestino;
    for (const QString &t : destino.tables())
        noDestino << t.toLower();

    QStringList falhas;
    int i = 0;
    for (const QString &tabela : tabelas) {
        p.passo(QStringLiteral("Copiando %1...").arg(tabela), i++, int(tabelas.size()));
        if (!naFonte.contains(tabela.toLower()))
            continue;
        try {
            const QList<db::ColumnInfo> colsFonte = fonte.columns(tabela);
            ParamList par;
            bool pula = false;
            const QString cond = filtroMes(colsFonte, QStringLiteral("s."), entidade, mes, par, &pula);
            if (pula)
                continue;
            const QString in = QStringLiteral(" IN \"") + origem + QLatin1Char('"');
            if (!noDestino.contains(tabela.toLower())) {
                destino.execute(QStringLiteral("SELECT s.* INTO ") + tabela + QStringLiteral(" FROM ") + tabela + QStringLiteral(" AS s")
                                    + in + (cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond),
                                par);
                noDestino << tabela.toLower();
                continue;
            }
            // Columns by name, never by position.
            QStringList cols;
            for (const auto &c : destino.columns(tabela))
                for (const auto &f : colsFonte)
                    if (igual(c.name, f.name))
                        cols << c.name;
            QStringList sel;
            for (const QString &c : cols)
                sel << QStringLiteral("s.") + c;
            QStringList conds;
            if (!cond.isEmpty())
                conds << cond;
            const QStringList chave = destino.primaryKey(tabela);
            if (!chave.isEmpty()) {
                QStringList k;
                for (const QString &c : chave)
                    k << QStringLiteral("d.") + c + QStringLiteral(" = s.") + c;
                conds << QStringLiteral("NOT EXISTS (SELECT * FROM ") + tabela + QStringLiteral(" AS d WHERE ") + k.join(QStringLiteral(" AND "))
                        + QLatin1Char(')');
            }
            destino.execute(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                                + QStringLiteral(")\nSELECT ") + sel.join(QStringLiteral(", ")) + QStringLiteral("\nFROM ") + tabela
                                + QStringLiteral(" AS s") + in
                                + (conds.isEmpty() ? QString() : QStringLiteral("\nWHERE ") + conds.join(QStringLiteral(" AND "))),
                            par);
        } catch (const ECancelado &) {
            throw;
        } catch (const std::exception &) {
            falhas << tabela;
        }
    }
    fonte.close();
    return falhas.isEmpty() ? QString()
                            : QStringLiteral("Erro na geração da(s) tabela(s) ") + falhas.join(QStringLiteral(", ")) + QStringLiteral(". ");
}

namespace {

// Tables whose rows of the month differ in number between the two files.
QStringList confere(const QString &origem, const QString &destino, const QStringList &tabelas,
                    const QString &entidade, const QList<QDate> &meses)
{
    db::Connection a(textoConexao(origem)), b(textoConexao(destino));
    a.open();
    b.open();
    QStringList naB;
    for (const QString &t : b.tables())
        naB << t.toLower();
    QStringList diferentes;
    for (const QString &tabela : tabelas) {
        bool existeA = false;
        for (const QString &t : a.tables())
            existeA = existeA || igual(t, tabela);
        if (!existeA)
            continue;
        const auto cols = a.columns(tabela);
        for (const QDate &mes : meses) {
            ParamList p;
            bool pula = false;
            const QString cond = filtroMes(cols, QString(), entidade, mes, p, &pula);
            if (pula)
                continue;
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + tabela + (cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond);
            const int na = a.scalar(sql, p).toInt();
            const int nb = naB.contains(tabela.toLower()) ? b.scalar(sql, p).toInt() : 0;
            if (na != nb) {
                diferentes << tabela;
                break;
            }
        }
    }
    return diferentes;
}

QStringList tabelasDelecao(db::Connection &c)
{
    static const QStringList fora{QStringLiteral("AtoSocietarioProcesso"), QStringLiteral("Fundos"), QStringLiteral("Imoveis"),
                                  QStringLiteral("PlanosCNPJEFBEN"), QStringLiteral("Periodo"), QStringLiteral("Planos"),
                                  QStringLiteral("ProcessosZorpa"), QStringLiteral("RessegEventuais"), QStringLiteral("PlanosCNPJ"),
                                  QStringLiteral("Organogramas"), QStringLiteral("PlanoIndices"), QStringLiteral("EntidadesOpinCadastrais"),
                                  QStringLiteral("Consts"), QStringLiteral("PlanosPromocao")};
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT tabNome, 'M' AS Tipo, tabInsertOrder FROM Bib_tabelas WHERE tabMensal = True "
                            "UNION SELECT tabNome, 'T' AS Tipo, tabInsertOrder FROM Bib_tabelas WHERE tabTrimestral = True "
                            "ORDER BY tabInsertOrder DESC"));
    q.open();
    QStringList r;
    for (q.first(); !q.eof(); q.next()) {
        const QString n = q.field(0).asString();
        bool excluida = false;
        for (const QString &f : fora)
            excluida = excluida || igual(f, n);
        if (!excluida && !r.contains(n, Qt::CaseInsensitive))
            r << n;
    }
    return r;
}

// Copies the company's months from `origem` into the open work copy, closes
// it and checks that every row arrived; raises with the tables that failed.
void copiaEConfere(db::Connection &destino, const QString &origem, const QString &trabalho,
                   const QStringList &tabelas, const QString &entidade, const QList<QDate> &meses,
                   const Progresso &p, const QString &passo, const QString &naoConferem)
{
    QString erros;
    p.passo(passo);
    for (const QDate &m : meses)
        erros += CopiaTabelas(destino, origem, tabelas, entidade, m, p);
    destino.close();
    if (!erros.isEmpty())
        throw Exception(erros);
    const QStringList diferentes = confere(origem, trabalho, tabelas, entidade, meses);
    if (!diferentes.isEmpty())
        throw Exception(naoConferem + diferentes.join(QStringLiteral(", ")));
}

} // namespace

void Delecao(db::Connection &c, const QString &entidade, const QDate &mes)
{
    const QStringList existentes = c.tables();
    for (const QString &tabela : tabelasDelecao(c)) {
        bool existe = false;
        for (const QString &t : existentes)
            existe = existe || igual(t, tabela);
        if (!existe)
            continue;
        const auto cols = c.columns(tabela);
        // Only company data: tables without the company code are left alone.
        if (!temColuna(cols, "entCodigo"))
            continue;
        ParamList p{Param(QStringLiteral("Entidade"), FieldType::String, entidade)};
        if (temColuna(cols, "mrfMesAno")) {
            p << Param(QStringLiteral("Mes"), FieldType::DateTime, mes);
            c.execute(QStringLiteral("Delete from ") + tabela + QStringLiteral("  where mrfmesano = :Mes\n And Entcodigo = :Entidade"), p);
        } else if (temColuna(cols, "dtrTrimestre")) {
            const int t = TrimestreCopia(mes);
            if (t == 0)
                continue;
            p << Param(QStringLiteral("Trimestre"), FieldType::Integer, t);
            c.execute(QStringLiteral("Delete from ") + tabela + QStringLiteral("  where dtrTrimestre = :Trimestre\n And Entcodigo = :Entidade"), p);
        }
    }
}

namespace {

QList<int> anosEscolhidos(const QList<int> &todos, const QList<int> &anos)
{
    QList<int> escolhidos;
    for (int a : anos)
        if (todos.contains(a) && !escolhidos.contains(a))
            escolhidos << a;
    return escolhidos;
}

} // namespace

void ConfereEscolhaExportacao(db::Connection &c, const QString &entidade, const QList<int> &anos)
{
    const QList<int> todos = AnosDaEmpresa(c, entidade);
    if (todos.size() == 1)
        throw EQorError(QStringLiteral("Não foi possível exportar os seus dados. Você deve possuir mais de um ano na base de dados."));
    const QList<int> escolhidos = anosEscolhidos(todos, anos);
    if (escolhidos.isEmpty() || escolhidos.size() >= todos.size())
        throw EQorError(QStringLiteral("Não possível exportar os seus dados. Você deve deixar pelo menos um ano desmarcado para a exportação."));
}

QDate MesAposExportacao(db::Connection &c, const QString &entidade, const QDate &mesSelecionado)
{
    if (mesSelecionado.isValid() && MesesDoAno(c, entidade, mesSelecionado.year()).contains(mesSelecionado))
        return QDate();
    return MesMaisRecente(c, entidade);
}

ResultadoAnos ExportaAnos(db::Connection &principal, const QString &entidade, const QList<int> &anos,
                          const QString &modelo, const QDate &hoje, const Progresso &p)
{
    ConfereEscolhaExportacao(principal, entidade, anos);
    const QList<int> escolhidos = anosEscolhidos(AnosDaEmpresa(principal, entidade), anos);

    ResultadoAnos res;
    const QString arquivo = principal.databasePath();
    const QFileInfo fi(arquivo);
    QList<QDate> meses;
    for (int a : escolhidos)
        meses += MesesDoAno(principal, entidade, a);
    const QStringList tabelas = TabelasCopia(principal, QStringLiteral("exp"));

    principal.close();
    Reabre r{principal};
    const bool usado = BancoEmUso(arquivo);
    if (usado)
        throw EQorError(QString::fromUtf8(kMsgBancoEmUso));

    // Backup copy of the database as it was.
    p.passo(QStringLiteral("Realizando backup da Base..."));
    compactaFinal(principal, res.avisos, true, hoje);
    principal.close();

    // The export file is filled in a work copy and put in place only when
    // every row has arrived.
    res.arquivo = fi.dir().filePath(entidade + QStringLiteral("@DadosExp_") + hoje.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".fbk"));
    const QString trabalho = res.arquivo + QStringLiteral(".novo");
    QFile::remove(trabalho);
    const QString base = QFileInfo::exists(res.arquivo) ? res.arquivo : modelo;
    if (!QFileInfo::exists(base) || !QFile::copy(base, trabalho)) {
        QFile::remove(trabalho);
        throw EQorError(QStringLiteral("Erro ao criar a base de exportação. Verifique a existência do arquivo \"expt.dat\" diretório de instalação do sistema (")
                        + QFileInfo(modelo).absolutePath() + QStringLiteral("), se já estiver lá, verifique se o usuário corrente tem privilégio para criação de arquivo no diretório da base de dados (")
                        + fi.absolutePath() + QStringLiteral(")."));
    }
    QFile::setPermissions(trabalho, QFile::permissions(trabalho) | QFileDevice::WriteOwner);
    try {
        db::Connection exp(textoConexao(trabalho));
        exp.open();
        copiaEConfere(exp, arquivo, trabalho, tabelas, entidade, meses, p, QStringLiteral("Exportando dados..."),
                      QStringLiteral("Os dados exportados não conferem nas tabelas: "));
        if (QFileInfo::exists(res.arquivo) && !QFile::remove(res.arquivo))
            throw Exception(QStringLiteral("Não foi possível substituir o arquivo %1.").arg(res.arquivo));
        if (!QFile::rename(trabalho, res.arquivo))
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(res.arquivo));
    } catch (const ECancelado &) {
        QFile::remove(trabalho);
        throw;
    } catch (const std::exception &e) {
        QFile::remove(trabalho);
        const auto *q = dynamic_cast<const Exception *>(&e);
        throw Exception(QStringLiteral("Não foi possível exportar os dados. Nada foi apagado da base.\n")
                        + (q ? q->message() : QString::fromUtf8(e.what())));
    }

    // Only now the months leave the database, all in one transaction.
    principal.open();
    p.passo(QStringLiteral("Apagando os dados da Base ..."));
    {
        db::Transaction t(principal);
        principal.execute(QStringLiteral("UPDATE CONSTS SET CNTVERSAOEXECUTAVEL = :VEREXEC, CNTVERSAOCOMPILACAO = :VERCOMP"),
                          {Param(QStringLiteral("VEREXEC"), FieldType::Float, 2.2), Param(QStringLiteral("VERCOMP"), FieldType::Integer, 422)});
        for (const QDate &m : meses)
            Delecao(principal, entidade, m);
        t.commit();
    }
    compactaFinal(principal, res.avisos, false, hoje);
    return res;
}

ResultadoAnos ImportaAnos(db::Connection &principal, const QString &entidade, const QString &arquivoImp,
                          const QList<int> &anos, const std::function<bool()> &confirma,
                          const QDate &hoje, const Progresso &p)
{
    if (anos.isEmpty())
        throw EQorError(QStringLiteral("Marque ao menos um ano para a importação."));
    if (!QFileInfo::exists(arquivoImp))
        throw EQorError(QStringLiteral("Arquivo de importação não encontrado."));
    ResultadoAnos res;
    res.arquivo = arquivoImp;
    const QString arquivo = principal.databasePath();

    QList<QDate> existentes;
    for (int a : anos)
        existentes += MesesDoAno(principal, entidade, a);
    if (!existentes.isEmpty() && !(confirma && confirma()))
        return res;

    QList<QDate> meses;
    QList<int> anosArquivo;
    {
        db::Connection imp(textoConexao(arquivoImp));
        imp.open();
        anosArquivo = AnosDaEmpresa(imp, entidade);
        for (int a : anos)
            meses += MesesDoAno(imp, entidade, a);
        imp.close();
    }
    const QStringList tabelas = TabelasCopia(principal, QStringLiteral("imp"));

    principal.close();
    Reabre r{principal};
    const bool usado = BancoEmUso(arquivo);
    if (usado)
        throw EQorError(QString::fromUtf8(kMsgBancoEmUso));

    // Everything happens on a work copy of the database; it replaces the
    // database only when every row was copied and verified.
    const QString trabalho = arquivo + QStringLiteral(".imp");
    QFile::remove(trabalho);
    if (!QFile::copy(arquivo, trabalho))
        throw EQorError(QStringLiteral("Não foi possível preparar a importação dos dados."));
    QFile::setPermissions(trabalho, QFile::permissions(trabalho) | QFileDevice::WriteOwner);
    try {
        db::Connection w(textoConexao(trabalho));
        w.open();
        {
            db::Transaction t(w);
            for (const QDate &m : existentes)
                Delecao(w, entidade, m);
            t.commit();
        }
        copiaEConfere(w, arquivoImp, trabalho, tabelas, entidade, meses, p, QStringLiteral("Importando dados selecionados..."),
                      QStringLiteral("Os dados importados não conferem nas tabelas: "));
        const QString velho = arquivo + QStringLiteral(".antes");
        QFile::remove(velho);
        if (!QFile::rename(arquivo, velho))
            throw Exception(QStringLiteral("Banco de dados em uso."));
        if (!QFile::rename(trabalho, arquivo)) {
            QFile::rename(velho, arquivo);
            throw Exception(QStringLiteral("Não foi possível substituir a base de dados."));
        }
        QFile::remove(velho);
    } catch (const ECancelado &) {
        QFile::remove(trabalho);
        throw;
    } catch (const std::exception &e) {
        QFile::remove(trabalho);
        const auto *q = dynamic_cast<const Exception *>(&e);
        throw Exception(QStringLiteral("Não foi possível importar os dados. A base não foi alterada.\n")
                        + (q ? q->message() : QString::fromUtf8(e.what())));
    }

    // The imported months leave the import file; a file left empty goes.
    p.passo(QStringLiteral("Apagando os dados da Base de Importação..."));
    bool todos = true;
    for (int a : anosArquivo)
        todos = todos && anos.contains(a);
    if (todos) {
        QFile::remove(arquivoImp);
    } else {
        db::Connection imp(textoConexao(arquivoImp));
        imp.open();
        db::Transaction t(imp);
        for (const QDate &m : meses)
            Delecao(imp, entidade, m);
        t.commit();
        imp.close();
    }
    principal.open();
    compactaFinal(principal, res.avisos, false, hoje);
    return res;
}

} // namespace qor::meses
