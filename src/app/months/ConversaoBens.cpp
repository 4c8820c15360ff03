#include "app/months/ConversaoBens.h"

#include "app/months/Comum.h"

#include "app/months/ManutencaoMes.h"
#include "app/months/TrocaBase.h"
#include "framework/Global.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <memory>

namespace qor::meses {

namespace {

using db::FieldType;
using db::Param;

const QString kErroConversao =
    QStringLiteral("Erro na conversão dos arquivos de Bens Vinculados, favor entrar em contato com a ZORPA.");
const QString kErroReorganizacao =
    QStringLiteral("Não foi possível gerar a reorganização da base de dados.\r\nPode ser que outro usuário tenha se conectado a base.");
const QString kErroExclusivo = QStringLiteral("Não foi possível abrir em modo excluiso");

// A table whose share code is widened, with the key and relation it carries
// afterwards and the order in which its rows leave it chunk by chunk.
struct TabelaConvertida {
    QString nome;
    QString restricaoChave;
    QStringList chave;
    QString restricaoRelacao; // empty for the share table itself
    QString ordem;
};

const TabelaConvertida kTabelas[] = {
    {QStringLiteral("BensVinculados"), QStringLiteral("mrfMesAno_entCodigo_bmvID"),
     {QStringLiteral("mrfMesAno"), QStringLiteral("entCodigo"), QStringLiteral("bmvID")},
     QStringLiteral("FK_BENSVINCULADOS_ACOES"), QStringLiteral("mrfmesano, entcodigo, bmvid")},
    {QStringLiteral("BensAtivosFIE"), QStringLiteral("mrfMesAno_entCodigo_bmvID"),
     {QStringLiteral("mrfMesAno"), QStringLiteral("entCodigo"), QStringLiteral("bmvID")},
     QStringLiteral("FK_BENSATIVOSFIE_ACOES"), QStringLiteral("mrfmesano, entcodigo, bmvid")},
    {QStringLiteral("CarteirasAcoes"), QStringLiteral("acCodigo_entCodigo_mrfMesAno_carSeq"),
     {QStringLiteral("acCodigo"), QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("carSeq")},
     QStringLiteral("FK_CARTEIRASACOES_ACOES"), QStringLiteral("accodigo, entcodigo, mrfmesano, carseq")},
};

const TabelaConvertida kAcoes = {QStringLiteral("Acoes"), QStringLiteral("acCodigo"), {QStringLiteral("acCodigo")},
                                 QString(), QString()};

// A failed compaction: its own message, and no file was renamed.
struct FalhaCompactacao {};


QString nomeEntreAspas(const QString &nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

class Conversao {
public:
    Conversao(const OpcoesConversao &o, const TelaConversao &t, db::FileOps &fs) : m_o(o), m_t(t), m_fs(fs)
    {
        m_o.tamanhoBloco = std::max<qint64>(1, m_o.tamanhoBloco);
        const QDir pasta(m_o.pastaBase);
        m_base = pasta.filePath(QStringLiteral("QOR.MDB"));
        m_backup = NomeBackupConversao(m_o.pastaBase);
        m_ado = std::make_unique<db::Connection>(db::ConnectionString::forFile(m_base));
    }

    ~Conversao()
    {
        // Whatever the outcome the file is let go and the log closed.
        if (m_ado)
            m_ado->close();
        m_log.reset();
    }

    int executa();

private:
    // --- screen
    void titulo(const QString &t) { if (m_t.titulo) m_t.titulo(t); }
    void medidor(bool v, int max) { if (m_t.medidor) m_t.medidor(v, max); }
    // The gauge runs to 90; a table of many chunks stops it at the end.
    void posicao(int p) { if (m_t.posicao) m_t.posicao(std::min(p, 90)); }
    bool pergunta(const QString &t) { return m_t.perguntaSimNao ? m_t.perguntaSimNao(t) : false; }
    void erro(const QString &t) { if (m_t.mostraErro) m_t.mostraErro(t); }
    static void processa() { QCoreApplication::processEvents(); }

    void espera()
    {
        if (m_o.esperaMs <= 0)
            return;
        QDeadlineTimer fim(m_o.esperaMs);
        while (!fim.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(std::min<qint64>(50, std::max<qint64>(1, fim.remainingTime())));
        }
    }

    // --- log
    void abreLog()
    {
        if (m_o.arquivoLog.isEmpty())
            return;
        m_arquivoLog = std::make_unique<QFile>(m_o.arquivoLog);
        if (!m_arquivoLog->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            m_arquivoLog.reset();
            return;
        }
        m_log = std::make_unique<QTextStream>(m_arquivoLog.get());
    }
    void loga(const QString &linha)
    {
        if (!m_log)
            return;
        *m_log << linha << '\n';
        m_log->flush();
    }
    void logaComando(const QString &prefixo, const QString &sql)
    {
        loga(prefixo + sql);
        loga(QStringLiteral(" "));
    }

    // --- database
    void abreExclusivo()
    {
        if (m_ado->isOpen())
            return;
        if (db::inspectFile(m_base) != db::FileState::Free)
            throw Exception(kErroExclusivo);
        m_ado->open();
    }

    // Runs a statement as the engine reads it (no translation): the scratch
    // and rebuilt tables need the engine's own column definitions.
    int rodaNativo(const QString &sql) { return m_ado->executeNative(sql); }
    qint64 contaLinhas(const QString &tabela)
    {
        return m_ado->selectNative(QStringLiteral("SELECT count(*) FROM ") + nomeEntreAspas(tabela)).value(0, 0).toLongLong();
    }

    QString definicaoTabela(const QString &origem, const QString &destino, const TabelaConvertida *chaves);
    QStringList indices(const QString &tabela);

    void compactaArquivo(const QString &apos, bool comLog);
    void cicloCompactacao(const QString &apos) { compactaArquivo(apos, true); }

    void copiaTabela(const TabelaConvertida &t, qint64 linhas, int &pos);
    void reconstroiTabela(const TabelaConvertida &t, int blocos, qint64 linhas, int &pos,
                          const QStringList &indicesAntigos);

    int numeroBlocos(qint64 linhas) const
    {
        const qint64 b = m_o.tamanhoBloco;
        if (linhas <= b)
            return 1;
        return int(linhas / b + (linhas % b ? 1 : 0));
    }

    OpcoesConversao m_o;
    TelaConversao m_t;
    QString m_base, m_backup;
    db::FileOps &m_fs;
    std::unique_ptr<db::Connection> m_ado;
    std::unique_ptr<QFile> m_arquivoLog;
    std::unique_ptr<QTextStream> m_log;
};

// The column list of `origem` as a new table `destino`: every column keeps
// its declared type, Null rule and default; the share code becomes 16
// characters and the paper kind 20. With `chaves` the table also gets its
// named key and relation to the share table.
QString Conversao::definicaoTabela(const QString &origem, const QString &destino, const TabelaConvertida *chaves)
{
    const QString sql = QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid");
    const db::Rows info = m_ado->selectNative(sql, {origem});
    QStringList colunas;
    for (const QList<QVariant> &q : info.rows) {
        const QString nome = q.at(0).toString();
        QString tipo = q.at(1).toString().trimmed();
        bool naoNulo = q.at(2).toInt() != 0 || q.at(4).toInt() > 0;
        if (igual(nome, QStringLiteral("acCodigo"))) {
            tipo = QStringLiteral("VARCHAR(16)");
        } else if (igual(origem, QStringLiteral("Acoes")) && igual(nome, QStringLiteral("acEspPapel"))) {
            tipo = QStringLiteral("VARCHAR(20)");
        }
        QString def = nome + QLatin1Char(' ') + tipo;
        // Text compares without regard to case throughout the program.
        if (db::isTextType(db::fieldTypeFromDeclared(tipo)))
            def += QStringLiteral(" COLLATE NOCASE");
        if (naoNulo)
            def += QStringLiteral(" NOT NULL");
        if (!q.at(3).isNull())
            def += QStringLiteral(" DEFAULT ") + q.at(3).toString();
        colunas << def;
    }
    if (colunas.isEmpty())
        throw db::DbError(QStringLiteral("a tabela %1 não existe.").arg(origem), sql);
    if (chaves) {
        colunas << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(chaves->restricaoChave, chaves->chave.join(QStringLiteral(", ")));
        if (!chaves->restricaoRelacao.isEmpty())
            colunas << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (acCodigo) REFERENCES Acoes (acCodigo)").arg(chaves->restricaoRelacao);
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(destino, colunas.join(QStringLiteral(", ")));
}

// The table's own indexes, to be made again once it is rebuilt.
QStringList Conversao::indices(const QString &tabela)
{
    QStringList out;
    try {
        const db::Rows r = m_ado->selectNative(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                                              "AND tbl_name = ? COLLATE NOCASE ORDER BY name"),
                                               {tabela});
        for (const QList<QVariant> &l : r.rows)
            out << l.at(0).toString();
    } catch (const db::DbError &) {
        // A table without a readable catalogue has no indexes to make again.
    }
    return out;
}

// Closes the connection and compacts the file: the compacted copy, checked,
// takes the database's name in one rename, so the folder never lacks it.
// Then the file is opened again. A failed compaction changes nothing.
void Conversao::compactaArquivo(const QString &apos, bool comLog)
{
    m_ado->close();
    if (comLog)
        espera();
    // Renaming a file that someone still writes to would lose what they
    // write: a holder makes the compaction fail, as an exclusive open would.
    if (db::inspectFile(m_base) != db::FileState::Free)
        throw FalhaCompactacao{};
    try {
        CompactaNoLugar(m_base, QString(), m_fs, Esquema::Qualquer);
    } catch (const Exception &e) {
        loga(e.message());
        throw FalhaCompactacao{};
    }
    if (comLog) {
        loga(QStringLiteral("Compactou.: após ") + apos);
        loga(QStringLiteral("Renomeou a cópia compactada -> ") + m_base + QStringLiteral(" após ") + apos);
        espera();
    }
    if (!m_ado->isOpen()) {
        abreExclusivo();
        if (comLog)
            espera();
    }
}

// Moves the rows of one table into its scratch tables, widened. A chunk
// leaves the table only after the scratch table was seen to hold it, and
// both happen in one transaction.
void Conversao::copiaTabela(const TabelaConvertida &t, qint64 linhas, int &pos)
{
    const int blocos = numeroBlocos(linhas);
    auto passo = [&](const QString &prefixo, const QString &sql) {
        espera();
        posicao(pos++);
        processa();
        logaComando(prefixo, sql);
    };
    for (int k = 1; k <= blocos; ++k) {
        const QString temp = QStringLiteral("Temp%1%2").arg(t.nome).arg(k);
        const QString drop = QStringLiteral("DROP TABLE IF EXISTS ") + temp;
        passo(QString(), drop);
        rodaNativo(drop);
        espera();
        const QString cria = definicaoTabela(t.nome, temp, nullptr);
        passo(QStringLiteral("Criando Tabela Temporária: "), cria);
        rodaNativo(cria);
        espera();
        if (blocos == 1) {
            const QString insere = QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(temp, t.nome);
            passo(QStringLiteral("Inserindo dados na tabela temporária: "), insere);
            rodaNativo(insere);
            if (contaLinhas(temp) != linhas)
                throw db::DbError(QStringLiteral("a cópia da tabela %1 não ficou completa.").arg(t.nome), insere);
            espera();
            continue;
        }
        const qint64 esperado = std::min<qint64>(m_o.tamanhoBloco, linhas - qint64(k - 1) * m_o.tamanhoBloco);
        const QString insere = QStringLiteral("INSERT INTO %1 SELECT * FROM %2 ORDER BY %3 LIMIT %4")
                                   .arg(temp, t.nome, t.ordem).arg(m_o.tamanhoBloco);
        const QString apaga = QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT rowid FROM %1 ORDER BY %2 LIMIT %3)")
                                  .arg(t.nome, t.ordem).arg(m_o.tamanhoBloco);
        passo(QStringLiteral("Inserindo dados na tabela temporária: "), insere);
        {
            db::Transaction tr(*m_ado, db::TransactionMode::Immediate);
            rodaNativo(insere);
            if (contaLinhas(temp) != esperado)
                throw db::DbError(QStringLiteral("o bloco %1 da tabela %2 não foi copiado por inteiro.").arg(k).arg(t.nome), insere);
            espera();
            passo(QString(), apaga);
            if (rodaNativo(apaga) != esperado)
                throw db::DbError(QStringLiteral("o bloco %1 da tabela %2 não foi retirado por inteiro.").arg(k).arg(t.nome), apaga);
            tr.commit();
        }
        espera();
        cicloCompactacao(apaga);
    }
}

// Makes the table anew with its key and relation and brings its rows back
// from the scratch tables; the row count must match what it held.
void Conversao::reconstroiTabela(const TabelaConvertida &t, int blocos, qint64 linhas, int &pos,
                                 const QStringList &indicesAntigos)
{
    auto passo = [&](const QString &prefixo, const QString &sql) {
        espera();
        posicao(++pos);
        processa();
        logaComando(prefixo, sql);
        rodaNativo(sql);
        espera();
    };
    const QString temp1 = QStringLiteral("Temp%1%2").arg(t.nome).arg(1);
    passo(QStringLiteral("Inserindo os relacionamento "), definicaoTabela(temp1, t.nome, &t));
    for (int k = 1; k <= blocos; ++k) {
        const QString temp = QStringLiteral("Temp%1%2").arg(t.nome).arg(k);
        passo(QStringLiteral("Copiando dados da Tabela Temporária para Tabela do Qor: "),
              QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(t.nome, temp));
    }
    if (contaLinhas(t.nome) != linhas)
        throw db::DbError(QStringLiteral("a tabela %1 não recebeu todas as suas linhas de volta.").arg(t.nome));
    for (const QString &ind : indicesAntigos)
        passo(QString(), ind);
    if (t.nome == kAcoes.nome)
        return; // its scratch table goes at the end
    for (int k = 1; k <= blocos; ++k) {
        const QString drop = QStringLiteral("DROP TABLE Temp%1%2").arg(t.nome).arg(k);
        passo(QStringLiteral("Excluindo tabela: "), drop);
        if (blocos > 1)
            cicloCompactacao(drop);
    }
}

int Conversao::executa()
{
    // 1. Backup, or the restore of an unfinished run.
    titulo(QStringLiteral("Gerando Backup da Base \rEm ") + m_o.pastaBase);
    medidor(false, 0);
    processa();
    if (QFileInfo::exists(m_backup)) {
        if (!pergunta(QStringLiteral("O processo de atualização de Bens Vinculados não foi finalizado corretamente. "
                                     "O backup será restaurado antes de prosseguir. Deseja continuar?"))) {
            erro(QStringLiteral("O sistema não pode rodar até que o processo seja concluído."));
            return 0;
        }
        // The restored copy takes the database's name in one rename, once
        // it is whole.
        db::removeTempFiles(m_base);
        const QString parcial = db::tempNameFor(m_base);
        bool restaurou = m_fs.copy(m_backup, parcial) && db::integrityProblem(parcial).isEmpty();
        if (restaurou) {
            try {
                PoeNoLugar(parcial, m_base, QString(), m_fs, true);
            } catch (const Exception &) {
                restaurou = false;
            }
        }
        if (!restaurou) {
            m_fs.remove(parcial);
            erro(QStringLiteral("Erro na restauração do backup."));
            return 0;
        }
    } else {
        // The backup's name appears only on a whole copy: its presence is
        // what tells the next start that a run did not finish.
        db::removeTempFiles(m_backup);
        const QString parcial = db::tempNameFor(m_backup);
        if (!m_fs.copy(m_base, parcial) || !db::integrityProblem(parcial).isEmpty() || !m_fs.replace(parcial, m_backup)) {
            m_fs.remove(parcial);
            erro(QStringLiteral("Erro na geração do backup."));
            return 0;
        }
    }

    // 2. First compaction (no pauses, no log).
    titulo(QStringLiteral("Reorganizando Base"));
    processa();
    try {
        compactaArquivo(QString(), false);
    } catch (const FalhaCompactacao &) {
        erro(kErroReorganizacao);
        return 0;
    }
    abreExclusivo();

    // 3-5. The run is marked unfinished; the tables are counted.
    m_ado->execute(QStringLiteral("UPDATE CONSTS SET cntVersaoEsquema = -1"));
    titulo(QStringLiteral("Conversão de arquivos de Bens Vinculados"));
    medidor(true, 90);
    processa();
    abreLog();
    qint64 linhas[3];
    int blocos[3];
    for (int i = 0; i < 3; ++i) {
        linhas[i] = m_ado->scalar(QStringLiteral("select count(*) as numReg from ") + kTabelas[i].nome).toLongLong();
        blocos[i] = numeroBlocos(linhas[i]);
    }

    try {
        // 6-7. Copy into widened scratch tables.
        int pos = 0;
        for (int i = 0; i < 3; ++i)
            copiaTabela(kTabelas[i], linhas[i], pos);
        const qint64 linhasAcoes = contaLinhas(kAcoes.nome);
        {
            const QString drop = QStringLiteral("DROP TABLE IF EXISTS TempAcoes");
            espera();
            posicao(pos++);
            processa();
            logaComando(QString(), drop);
            rodaNativo(drop);
            espera();
            const QString cria = definicaoTabela(kAcoes.nome, QStringLiteral("TempAcoes"), nullptr);
            espera();
            posicao(pos++);
            processa();
            logaComando(QStringLiteral("Criando Tabela Temporária: "), cria);
            rodaNativo(cria);
            espera();
            const QString insere = QStringLiteral("INSERT INTO TempAcoes SELECT * FROM Acoes");
            espera();
            posicao(pos++);
            processa();
            logaComando(QStringLiteral("Inserindo dados na tabela temporária: "), insere);
            rodaNativo(insere);
            if (contaLinhas(QStringLiteral("TempAcoes")) != linhasAcoes)
                throw db::DbError(QStringLiteral("a cópia da tabela Acoes não ficou completa."), insere);
            espera();
        }

        // 8-9. The tables made anew from the scratch tables.
        QStringList indicesAntigos[4];
        for (int i = 0; i < 3; ++i)
            indicesAntigos[i] = indices(kTabelas[i].nome);
        indicesAntigos[3] = indices(kAcoes.nome);
        for (const QString &t : {kTabelas[0].nome, kTabelas[1].nome, kTabelas[2].nome, kAcoes.nome}) {
            const QString drop = QStringLiteral("DROP TABLE ") + t;
            espera();
            posicao(++pos);
            processa();
            logaComando(QStringLiteral("Excluindo tabela: "), drop);
            rodaNativo(drop);
            espera();
        }
        for (int i = 0; i < 3; ++i)
            reconstroiTabela(kTabelas[i], blocos[i], linhas[i], pos, indicesAntigos[i]);
        {
            const QString cria = definicaoTabela(QStringLiteral("TempAcoes"), kAcoes.nome, &kAcoes);
            espera();
            posicao(++pos);
            processa();
            logaComando(QStringLiteral("Inserindo os relacionamento "), cria);
            rodaNativo(cria);
            espera();
            const QString insere = QStringLiteral("INSERT INTO Acoes SELECT * FROM TempAcoes");
            espera();
            posicao(++pos);
            processa();
            logaComando(QStringLiteral("Copiando dados da Tabela Temporária para Tabela do Qor: "), insere);
            rodaNativo(insere);
            if (contaLinhas(kAcoes.nome) != linhasAcoes)
                throw db::DbError(QStringLiteral("a tabela Acoes não recebeu todas as suas linhas de volta."), insere);
            for (const QString &ind : indicesAntigos[3]) {
                logaComando(QString(), ind);
                rodaNativo(ind);
            }
            espera();
        }

        // 10. Field catalogue.
        for (const QString &sql :
             {QStringLiteral("UPDATE bib_DefCampos SET cmpTipo = 'VARCHAR(16)' where (cmpId = 7334 or cmpId = 254 or cmpId = 201 or cmpId = 152)"),
              QStringLiteral("UPDATE bib_DefCampos SET cmpTipo = 'VARCHAR(20)' where cmpId = 156")}) {
            posicao(++pos);
            processa();
            logaComando(QStringLiteral("Atualizando tabelas fixas: "), sql);
            m_ado->execute(sql);
        }
        // 11. The share table's scratch copy.
        {
            const QString drop = QStringLiteral("DROP TABLE TempAcoes");
            posicao(++pos);
            processa();
            logaComando(QStringLiteral("Excluindo Tabela Temporária: "), drop);
            rodaNativo(drop);
        }
        // 12-13. Release note shown at the next start.
        {
            const QString sql = QStringLiteral("UPDATE CONSTS SET cntMostraAtualizacao = -1");
            m_ado->execute(sql);
            logaComando(QStringLiteral("Atualizando mostra atualização das Tabelas Fixas: "), sql);
        }
        {
            const QString sql = QStringLiteral("INSERT INTO Atualizacoes(atuID, AtuVersaoCompilacao, AtuVersaoBase, AtuTexto, atuData) ")
                                + QStringLiteral("VALUES(295, 338, 332, :texto, :data)");
            const QString texto =
                QStringLiteral("Esta atualização foi feita especialmente para a atualização de Bens Vinculados e nas tabelas relacionadas.\r\n\r\n"
                               "Para quem faz importações automáticas, é importante observar o novo layout das tabelas que foram alteradas, "
                               "para que a sua informática possa fazer as devidas alterações.");
            m_ado->execute(sql, {Param(QStringLiteral("texto"), FieldType::Memo, texto),
                                 Param(QStringLiteral("data"), FieldType::DateTime, QDateTime(QDate(2019, 12, 5), QTime(0, 0)))});
            logaComando(QStringLiteral("Atualizando lista de Atualizacoes: "), sql);
        }

        // 14. Final compaction.
        medidor(false, 90);
        titulo(QStringLiteral("Reorganizando Base"));
        processa();
        try {
            compactaArquivo(QString(), false);
        } catch (const FalhaCompactacao &) {
            throw db::DbError(QStringLiteral("não foi possível reorganizar a base de dados."));
        }

        // 15-16. The new schema; the backup is kept under its date.
        {
            const QString sql = QStringLiteral("UPDATE CONSTS SET cntVersaoEsquema = %1").arg(kVersaoEsquemaAtual);
            m_ado->execute(sql);
            logaComando(QStringLiteral("Atualizando versão do Esquema: "), sql);
        }
        m_ado->close();
        const QDateTime agora = m_o.agora.isValid() ? m_o.agora : QDateTime::currentDateTime();
        m_fs.replace(m_backup, NomeBackupConversaoGuardado(m_o.pastaBase, agora));
        loga(QStringLiteral("Processo finalizado com sucesso"));
        return 1;
    } catch (const FalhaCompactacao &) {
        m_ado->close();
        erro(kErroReorganizacao);
        loga(kErroReorganizacao);
        return 0;
    } catch (const std::exception &e) {
        // The backup stays: the next start restores it and starts over.
        // Closing rolls back what a failed step left open.
        m_ado->close();
        loga(TextoErro(e));
        erro(kErroConversao);
        loga(kErroConversao);
        return 0;
    }
}

} // namespace

int ConvertLinkedAssets(const OpcoesConversao &opcoes, const TelaConversao &tela, db::FileOps &fs)
{
    Conversao c(opcoes, tela, fs);
    return c.executa();
}

} // namespace qor::meses
