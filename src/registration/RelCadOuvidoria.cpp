/*
 * Builds the report of the ombudsman offices of a company and month: one query reads the offices
 * of every company whose code shares its first five characters, a header band shows the process of
 * the first office, and a detail band prints one block per office. Detail controls read the query
 * through the report data source, and onPrint or beforePrint hooks turn stored values into display
 * text or a filled box at print time. The query must be open before the process lookup, and the
 * data source must exist before the detail band, whose fields bind to it.
 */
#include "registration/RelCadOuvidoria.h"

#include "framework/Global.h"
#include "platform/report/Format.h"
#include "registration/Ouvidorias.h"

#include <QFontMetricsF>

namespace qor {

using namespace cadastro;

TfrmRelCadOuvidoria::TfrmRelCadOuvidoria(const QString &empresa, const QDate &mes, int mercado, db::Connection *conexao)
    : TfrmRelat(conexao)
{
    setTitulo(QStringLiteral("Relatório do Cadastro das Ouvidorias"));
    AbreEntidade(empresa, mes);
    qryRelatorio = new db::Query(this->conexao(), this);
    // Current offices sort first because Abs(ouvAtual) DESC places any non-zero flag before 0;
    // within each group offices are ordered by name.
    qryRelatorio->setSql(QStringLiteral(
        "SELECT O.ouvID, R.pesRazaoSocial AS PesNomeResponsavel, R.pesCPFCGC AS PesCPFResponsavel, O.prcID, O.ouvTipo AS Tipo, "
        "O.ouvDDD1 AS ddd1, O.ouvTel1 AS tel1, O.ouvDDD2 AS DDD2, O.ouvTel2 AS Tel2, O.ouvDDD3 AS DDD3, O.ouvTel3 AS Tel3, "
        "O.ouvAtual, O.ouvCxPostal AS cxPostal, O.ouvCepCxPostal AS CepCxPostal, O.ouvCidadeCxPostal AS CidadeCxPostal, "
        "O.ouvUFCxPostal AS UFCxPostal, O.ouvCanalCartaEndereco AS CanalCartaEndereco, "
        "O.ouvCanalCartaCxPostal AS CanalCartaCxPostal, O.ouvCanalEmail AS CanalEmail, O.ouvCanalFax AS CanalFax, "
        "O.ouvCanalTel1 AS CanalTel1, O.ouvCanalTel2 AS CanalTel2, O.ouvCanalTel3 AS CanalTel3, O.ouvCanalSite AS CanalSite, "
        "O.ouvCanalPessoal AS CanalPessoal, O.ouvSite AS Site, C.cgoDescricao AS Descricao, O.ouvCargo AS Cargo, "
        "O.ouvBairro AS bairro, O.ouvCidade AS cidade, O.ouvFax AS Fax, O.ouvUf AS ufSigla, O.ouvEmail AS email, "
        "O.ouvEnd AS endereco, O.ouvCepEndereco AS CepEndereco, PE.pesRazaoSocial AS pesrazaosocial, "
        "PE.pesCPFCGC AS pesCPFCGC, PE.pesNatureza AS natureza "
        "FROM ((Ouvidorias O INNER JOIN Pessoas PE ON (PE.entCodigo = O.entCodigo AND PE.mrfMesAno = O.mrfMesAno "
        "AND PE.pesID = O.pesID)) LEFT JOIN CargosOuvidoria C ON (O.cgoid = C.cgoid)) "
        "LEFT JOIN Pessoas R ON (R.entCodigo = O.entCodigo AND R.mrfMesAno = O.mrfMesAno AND R.pesID = O.PesIDResponsavel) "
        "WHERE Left(O.entCodigo, 5) = :entcodigo AND O.mrfMesAno = :mesano "
        "ORDER BY Abs(O.ouvAtual) DESC, PE.pesRazaoSocial"));
    SetaParametroADO(*qryRelatorio, QStringLiteral("entcodigo"), empresa.left(5), ftString);
    SetaParametroADO(*qryRelatorio, QStringLiteral("mesano"), mes, ftDateTime);
    qryRelatorio->open();

    // The process of the first office (current first).
    ProcessoOuvidoria prc;
    if (!qryRelatorio->isEmpty()) {
        // The process is looked up by the first office's prcID within the same five-character
        // prefix; ordering by entCodigo DESC picks the row of the highest code when several match.
        const db::Rows r = this->conexao()->select(
            QStringLiteral("SELECT prcNumProcesso, prcCartaGabinete, prcDataProcesso FROM ProcessosZorpa WHERE prcID = :id "
                           "AND Left(entCodigo, 5) = :e ORDER BY entCodigo DESC"),
            {db::Param(QStringLiteral("id"), db::FieldType::Integer, qryRelatorio->value(QStringLiteral("prcID"))),
             db::Param(QStringLiteral("e"), ftString, empresa.left(5))});
        if (!r.isEmpty()) {
            prc.numero = r.rows.first().value(0).toString();
            prc.carta = r.rows.first().value(1).toString();
            // A null date leaves prc.data invalid, which prints as a blank below; with no office
            // or no process all three values stay empty.
            prc.data = vazio(r.rows.first().value(2)) ? QDate() : r.rows.first().value(2).toDate();
        }
    }
    const double w = qrBasico.usableWidth();
    report::Band *proc = qrBasico.addBand(report::BandType::ColumnHeader, QStringLiteral("QRBand1"), 45);
    // Caption and value share one slot of width largura: the value starts 6 points after the
    // caption's text width and takes the rest, e.g. a 90-wide caption at x 0 with largura 300
    // leaves the value 204 wide starting at 96.
    auto par = [](report::Band *b, const QString &nome, double x, double y, const QString &rotulo, const QString &valor,
                  double largura) {
        report::Label *l = b->addLabel(nome, x, y, rotulo);
        l->setBold(true);
        l->autoSize = true;
        const double xv = x + QFontMetricsF(l->font).horizontalAdvance(rotulo) + 6;
        report::Label *v = b->addLabel(nome + QStringLiteral("Valor"), xv, y, valor);
        v->width = largura - (xv - x);
        return v;
    };
    par(proc, QStringLiteral("lblProcesso"), 0, 4, QStringLiteral("Processo ZORPA Nº :"), prc.numero, w / 2);
    par(proc, QStringLiteral("lblCarta"), w / 2, 4, QStringLiteral("Carta Gabinete:"), prc.carta, w / 2);
    // The caption of the date depends on whether the market is kMercadoAutorregulador.
    par(proc, QStringLiteral("lblDataProcesso"), 0, 22,
        mercado == kMercadoAutorregulador ? QStringLiteral("Data da Homologação: ") : QStringLiteral("Data Reconhecimento: "),
        prc.data.isValid() ? prc.data.toString(QStringLiteral("dd/MM/yyyy")) : QString(), w / 2);

    report::DataSource *fonte = this->fonte(qryRelatorio);
    qrBasico.dataSource = fonte;
    // With no offices no detail band is printed; the header still shows the empty process fields.
    qrBasico.printIfEmpty = false;
    report::Band *det = qrBasico.addBand(report::BandType::Detail, QStringLiteral("qrbDetalhe"), 250);
    // Same layout as par, but the value is a 14-high data text bound to a column of the data
    // source, so it changes with every office.
    auto campo = [&](const char *nome, double x, double y, const char *rotulo, const char *coluna, double largura) {
        report::Label *l = det->addLabel(QStringLiteral("lbl") + QLatin1String(nome), x, y, QString::fromUtf8(rotulo));
        l->setBold(true);
        l->autoSize = true;
        const double xv = x + QFontMetricsF(l->font).horizontalAdvance(QString::fromUtf8(rotulo)) + 6;
        return det->addDataText(QStringLiteral("txt") + QLatin1String(nome), xv, y, largura - (xv - x), 14, fonte,
                                QLatin1String(coluna));
    };
    const double m = w / 2;
    campo("Nome", 0, 4, "Nome :", "pesrazaosocial", m);
    campo("CPF", m, 4, "CPF\\CNPJ:", "pesCPFCGC", m)->onPrint = [](report::Control &, QString &t) { t = FormataCPFCNPJ(t); };
    campo("Tipo", 0, 20, "Tipo :", "Tipo", m)->onPrint = [](report::Control &, QString &t) { t = NomeTipoOuvidoria(t, true); };
    campo("Cargo", m, 20, "Cargo:", "Descricao", m);
    // Trimmed and lower-cased text "true", "-1" or "1" prints Sim; anything else, empty included,
    // prints Não.
    campo("Acumula", 0, 36, "Acumula Cargo:", "Cargo", m)->onPrint = [](report::Control &, QString &t) {
        const QString s = t.trimmed().toLower();
        t = (s == QLatin1String("true") || s == QLatin1String("-1") || s == QLatin1String("1")) ? QStringLiteral("Sim")
                                                                                                 : QStringLiteral("Não");
    };
    det->addLabel(QStringLiteral("lblResponsavel"), 0, 56, QStringLiteral("Responsável pela Ouvidoria:"))->setBold(true);
    campo("NomeResp", 0, 72, "Nome :", "PesNomeResponsavel", m);
    campo("CPFResp", m, 72, "CPF:", "PesCPFResponsavel", m)->onPrint = [](report::Control &, QString &t) { t = FormataCPFCNPJ(t); };
    det->addLabel(QStringLiteral("lblEndereco"), 0, 92, QStringLiteral("Endereço:"))->setBold(true);
    campo("Rua", 0, 108, "Rua:", "endereco", w);
    campo("Bairro", 0, 124, "Bairro:", "bairro", w * 0.3);
    campo("Cidade", w * 0.3, 124, "Cidade:", "cidade", w * 0.3);
    campo("UF", w * 0.6, 124, "UF:", "ufSigla", w * 0.15);
    campo("CEP", w * 0.75, 124, "CEP:", "CepEndereco", w * 0.25);
    campo("Fax", 0, 140, "Fax:", "Fax", w * 0.3);
    campo("Email", w * 0.3, 140, "E-Mail:", "email", w * 0.4);
    campo("Site", w * 0.7, 140, "Site:", "Site", w * 0.3);
    det->addLabel(QStringLiteral("lblCaixaPostal"), 0, 160, QStringLiteral("Caixa Postal :"))->setBold(true);
    campo("CxNumero", 0, 176, "Número :", "cxPostal", w * 0.25);
    campo("CxCep", w * 0.25, 176, "Cep :", "CepCxPostal", w * 0.25);
    campo("CxCidade", w * 0.5, 176, "Cidade :", "CidadeCxPostal", w * 0.3);
    campo("CxUF", w * 0.8, 176, "UF :", "UFCxPostal", w * 0.2);
    det->addLabel(QStringLiteral("lblTelefones"), 0, 196, QStringLiteral("Telefones:"))->setBold(true);
    const char *ddds[] = {"ddd1", "DDD2", "DDD3"};
    const char *tels[] = {"tel1", "Tel2", "Tel3"};
    for (int i = 0; i < 3; ++i) {
        report::DataText *t = campo(QStringLiteral("Tel%1").arg(i + 1).toUtf8().constData(), w / 3 * i, 212,
                                    QStringLiteral("Tel.%1:").arg(i + 1).toUtf8().constData(), tels[i], w / 3);
        const QString ddd = QLatin1String(ddds[i]);
        // The area code is read from the current row when the phone prints, so "21" and
        // "5555-0000" give "(21) 5555-0000"; an empty area code leaves the number as stored.
        t->onPrint = [fonte, ddd](report::Control &, QString &texto) {
            const QString d = fonte->value(ddd).toString().trimmed();
            if (!d.isEmpty())
                texto = QLatin1Char('(') + d + QStringLiteral(") ") + texto;
        };
    }
    det->addLabel(QStringLiteral("lblCanais"), 0, 232, QStringLiteral("Canais de acesso:"))->setBold(true);
    const struct {
        const char *coluna, *titulo;
    } canais[] = {{"CanalCartaEndereco", "Carta - Endereço"}, {"CanalCartaCxPostal", "Carta - Caixa Postal"},
                  {"CanalEmail", "E-Mail"},   {"CanalFax", "Fax"},   {"CanalPessoal", "Pessoal"}, {"CanalSite", "Site"},
                  {"CanalTel1", "Telefone1"}, {"CanalTel2", "Telefone2"}, {"CanalTel3", "Telefone3"}};
    // Boxes run left to right from x 100: each 8x8 box is followed by its caption 11 points on at
    // 85% font size, and the next box starts 14 + caption width + 8 further, e.g. a 40-wide
    // caption moves x by 62.
    double x = 100;
    for (const auto &c : canais) {
        report::Shape *s = det->addShape(QStringLiteral("shp") + QLatin1String(c.coluna), report::Shape::Type::Rectangle, x, 234, 8, 8);
        const QString coluna = QLatin1String(c.coluna);
        // A channel is marked black when its value is not empty, not "0" after trimming and not
        // "false" in any case; otherwise the box is white.
        s->beforePrint = [fonte, coluna](report::Control &ctl, bool &) {
            auto &sh = static_cast<report::Shape &>(ctl);
            const QVariant v = fonte->value(coluna);
            sh.brush = v.toString().trimmed() != QLatin1String("0") && !vazio(v) && v.toString().toLower() != QLatin1String("false")
                ? QColor(Qt::black)
                : QColor(Qt::white);
        };
        report::Label *l = det->addLabel(QStringLiteral("lbl") + QLatin1String(c.coluna), x + 11, 232, QString::fromUtf8(c.titulo));
        l->autoSize = true;
        l->font.setPointSizeF(l->font.pointSizeF() * 0.85);
        x += 14 + QFontMetricsF(l->font).horizontalAdvance(l->caption) + 8;
    }
}

} // namespace qor
