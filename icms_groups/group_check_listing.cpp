/*
 * Builds and previews the check listing of one ICMS group. The constructor prepares two queries
 * and lays out the bands once; print() then opens the data for a group and hands the report to the
 * preview. Q_Relatorio drives the page, with a header for the group, one for each destination and
 * a line per item. While an item line is prepared, openTaxes() points the second query at that
 * item, and the nested report prints its rows. The band callbacks hold `this`, so they work only
 * while the listing stays alive at the same address.
 */
#include "group_check_listing.h"

#include <framework/report/preview.h>
#include <session/helpers.h>

#include <report/units.h>

namespace zavro::icms_groups {

namespace {

using report::inchToUnits;
using report::mmToUnits;

// The number beside each colour is its three bytes packed together: 207 * 65536 + 207 * 256 + 207
// = 13619151. As the three are equal, the order of red and blue does not matter.
const QColor kGroupBar = QColor(207, 207, 207);        // 13619151
const QColor kDestinationBar = QColor(226, 226, 226);  // 14869218
const QString kPercent = QStringLiteral("0.00 %");

QFont arial(int points, bool bold = false, bool underline = false) {
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// The band holds the new label and the caller gets a reference to adjust it, as the page title
// does with its height. The address of one is kept in ppNomeUsuario, so the band's elements must
// not move once added.
report::Label& label(report::Band& band, const QString& caption, double left, double top, double width, int points,
                     bool bold = false, Qt::Alignment alignment = Qt::AlignLeft) {
    auto& made = band.add<report::Label>();
    made.caption = caption;
    made.setGeometry(left, top, width, mmToUnits(3.6));
    made.font = arial(points, bold);
    made.alignment = alignment;
    return made;
}

// Takes the name of a column, not a value; the name must match a column selected by the query of
// the report the band belongs to.
report::DataText& text(report::Band& band, const QString& field, double left, double top, double width,
                       Qt::Alignment alignment = Qt::AlignLeft, const QString& format = {}) {
    auto& made = band.add<report::DataText>();
    made.field = field;
    made.setGeometry(left, top, width, mmToUnits(3.6));
    made.font = arial(7);
    made.alignment = alignment;
    made.numberFormat = format;
    return made;
}

// A shape one unit high, starting at the band's left edge, serves as a horizontal line.
void rule(report::Band& band, double top, double width) {
    band.add<report::Shape>().setGeometry(0, top, width, 1);
}

// Where each column of an item line starts, and how wide it is (millimetres).
struct Column {
    double left;
    double width;
};
// The headings and the item line both take their positions from this table, which keeps them
// aligned. Each column ends before the next begins: the category runs from 1 to 59 and the CFOP
// starts at 60. Widening one therefore means moving those to its right; the last ends at 197.
constexpr Column kCategory{1, 58}, kCfop{60, 12}, kSituation{73, 13}, kRate{87, 15}, kReduction{103, 15},
    kCommission{121, 10}, kReceivable{133, 12}, kStock{147, 10}, kRemarks{158, 39};

// The row of a group without items carries the group alone.
bool isItem(const report::RecordView& record) {
    // The outer join leaves the item's key null in that row, so the key tells the two cases apart.
    return !record.value(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).isNull();
}

double x(const Column& column) { return mmToUnits(column.left); }
double w(const Column& column) { return mmToUnits(column.width); }

}  // namespace

// Nothing is read from the database for the group here; the queries only get their statements. The
// margins are set before the layout methods run, since these take their widths from bandWidth().
GroupCheckListing::GroupCheckListing(db::Connection& database)
    : Q_Relatorio(&database), Q_R_ImpostosAgregados(&database), database_(database) {
    // The (+) joins keep a group that has no items and an item that has no category or tax
    // situation. The order must begin with the group code and the destination, the columns the
    // report breaks on: with the destinations mixed, a new destination header would start at each
    // change. The remark is cut at 255 characters.
    Q_Relatorio.setSql(QStringLiteral(
        "SELECT /*PRG# 4433*/ GI.SEQUENCIAL_GRUPO_ICMS, GI.CODIGO_GRUPO_ICMS, GI.DESCRICAO DESC_GRUPO_ICMS, "
        "IGI.DESTINO, TO_CHAR(CP.SEQUENCIAL_CATEGORIA_PEDIDO,'99999999')||' - '|| CP.DESCRICAO DESC_CATEGORIA, "
        "CP.SEQUENCIAL_CATEGORIA_PEDIDO, IGI.CODIGO_NATUREZA_OPERACAO, "
        "TO_CHAR(IGI.CODIGO_SITUACAO_TRIBUTARIA,'99999000')||' - '|| ST.DESCRICAO DESC_SITUACAO_TRIBUTARIA, "
        "IGI.CODIGO_SITUACAO_TRIBUTARIA, IGI.ALIQUOTA, IGI.REDUCAO, IGI.GERA_COMISSAO, IGI.GERA_CONTAS_RECEBER, "
        "IGI.GERA_SAIDA_ESTOQUE, SUBSTR(IGI.OBSERVACAO,1,255) OBSERVACAO, IGI.SEQUENCIAL_ITEM_GRUPO_ICMS FROM "
        "ZAVRO_VEN.GRUPO_ICMS GI, ZAVRO_VEN.ITEM_GRUPO_ICMS IGI, ZAVRO_VEN.CATEGORIA_PEDIDO CP, "
        "ZAVRO_FIS.SITUACAO_TRIBUTARIA ST WHERE GI.SEQUENCIAL_GRUPO_ICMS = IGI.SEQUENCIAL_GRUPO_ICMS (+) AND "
        "IGI.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO (+) AND IGI.CODIGO_SITUACAO_TRIBUTARIA = "
        "ST.CODIGO_SITUACAO_TRIBUTARIA (+) AND GI.SEQUENCIAL_GRUPO_ICMS = :SEQUENCIAL_GRUPO_ICMS ORDER BY "
        "GI.CODIGO_GRUPO_ICMS, IGI.DESTINO, IGI.SEQUENCIAL_CATEGORIA_PEDIDO, IGI.CODIGO_NATUREZA_OPERACAO"));
    // `ip.*` supplies the order, type and rate columns that layOutTaxes() names. A null item key
    // equals nothing in SQL, so the row of a group without items finds no taxes.
    Q_R_ImpostosAgregados.setSql(QStringLiteral(
        "select /*PRG# 4433*/ ip.*, t.descricao descricao_tipo_imposto from zavro_fis.tipo_imposto t, "
        "zavro_ven.item_grupo_icms_imposto ip where t.codigo_tipo_imposto = ip.codigo_tipo_imposto and "
        "ip.sequencial_item_grupo_icms = :sequencial_item_grupo_icms order by ip.ordem"));

    ppReport1.title = QStringLiteral("Grupo ICMS");
    ppReport1.setMargins(6.35, 6.35, 6.35, 6.35);
    ppReport1.font = arial(7);
    ppReport1.dataset = &Q_Relatorio;
    layOutPage();
    layOutGroups();
    layOutDetail();
    // The user name is fetched when printing starts, as the label is created with an empty
    // caption. layOutPage() must have set the pointer by then.
    ppReport1.beforePrint = [this](report::Report&) {
        ppNomeUsuario->caption = QStringLiteral("Usuário: ") + session::UsuarioBanco(database_);
    };
}

void GroupCheckListing::layOutPage() {
    const double width = ppReport1.bandWidth();
    report::Band& header = ppReport1.pageHeader;
    header.height = mmToUnits(23.0);
    ppImage1 = &header.add<report::Image>();
    ppImage1->name = QStringLiteral("ppImage1");
    ppImage1->setGeometry(0, 0, mmToUnits(47.4), mmToUnits(17.2));
    auto& title = label(header, QStringLiteral("Grupo ICMS"), width - mmToUnits(60), mmToUnits(8), mmToUnits(60), 14,
                        true, Qt::AlignRight);
    // label() gives 3.6 mm, too low for this font: 14 points are 14/72 inch, about 4.9 mm.
    title.height = mmToUnits(6.5);
    rule(header, mmToUnits(21.5), width);
    // The logo is loaded once per report; one that cannot be read leaves the area empty.
    header.beforePrint = [this](report::Band&, const report::RecordView&) {
        if (!ppImage1->enabled || ppImage1->tag != 0)
            return;
        // The tag marks the logo as tried. It is set before loading so that a failed read is not
        // repeated on each following page.
        ppImage1->tag = 1;
        try {
            ppImage1->picture = session::LogotipoEmpresa(database_);
        } catch (const std::exception&) {
            // A failed logo read must not stop the listing, so the exception ends here.
            ppImage1->picture = QImage();
        }
    };

    report::Band& footer = ppReport1.pageFooter;
    footer.height = mmToUnits(4.2);
    rule(footer, 0, width);
    label(footer, QStringLiteral("Zavro - Sistemas Corporativos"), 0, mmToUnits(0.5), mmToUnits(50), 7);
    ppNomeUsuario = &label(footer, QString(), mmToUnits(55), mmToUnits(0.5), mmToUnits(55), 7);
    ppNomeUsuario->name = QStringLiteral("ppNomeUsuario");
    auto& moment = footer.add<report::SystemData>();
    moment.kind = report::SystemData::Kind::DateTime;
    moment.setGeometry(mmToUnits(115), mmToUnits(0.5), mmToUnits(40), mmToUnits(3.6));
    moment.font = arial(7);
    auto& page = footer.add<report::SystemData>();
    page.kind = report::SystemData::Kind::PageOfCount;
    page.prefix = QStringLiteral("Página ");
    page.alignment = Qt::AlignRight;
    page.setGeometry(width - mmToUnits(35), mmToUnits(0.3), mmToUnits(35), mmToUnits(3.9));
    page.font = arial(8);
}

// The headers are added from the outside in, the group first and the destination within it,
// matching the order of the main query.
void GroupCheckListing::layOutGroups() {
    const double width = ppReport1.bandWidth();
    report::Band& group = ppReport1.addGroupHeader(QStringLiteral("CODIGO_GRUPO_ICMS"), mmToUnits(10.6));
    auto& bar = group.add<report::Shape>();
    bar.kind = report::Shape::Kind::Rectangle;
    bar.colour = kGroupBar;
    bar.fill = kGroupBar;
    bar.setGeometry(0, 0, width, mmToUnits(4.5));
    label(group, QStringLiteral("Grupo ICMS:"), mmToUnits(1), mmToUnits(0.5), mmToUnits(18), 7, true);
    text(group, QStringLiteral("CODIGO_GRUPO_ICMS"), mmToUnits(20), mmToUnits(0.5), mmToUnits(15));
    text(group, QStringLiteral("DESC_GRUPO_ICMS"), mmToUnits(36), mmToUnits(0.5), mmToUnits(120));
    rule(group, mmToUnits(5), width);
    // The headings sit between the two lines: they start at 5.6 mm, are 3.6 mm high and so end at
    // 9.2 mm, below the line at 5 and above the one at 10.
    const double headings = mmToUnits(5.6);
    label(group, QStringLiteral("Categoria"), x(kCategory), headings, w(kCategory), 7);
    label(group, QStringLiteral("CFOP"), x(kCfop), headings, w(kCfop), 7, false, Qt::AlignRight);
    label(group, QStringLiteral("S.Tribut."), x(kSituation), headings, w(kSituation), 7, false, Qt::AlignRight);
    label(group, QStringLiteral("Alíquota"), x(kRate), headings, w(kRate), 7, false, Qt::AlignRight);
    label(group, QStringLiteral("Redução"), x(kReduction), headings, w(kReduction), 7, false, Qt::AlignRight);
    // This heading is wider than its column, so it starts 1 mm earlier and gains 2 mm: it runs
    // from 120 to 132 mm, still short of the next one at 133.
    label(group, QStringLiteral("Comissão"), x(kCommission) - mmToUnits(1), headings, w(kCommission) + mmToUnits(2), 7);
    label(group, QStringLiteral("A Receber"), x(kReceivable), headings, w(kReceivable), 7);
    label(group, QStringLiteral("Estoque"), x(kStock), headings, w(kStock), 7);
    label(group, QStringLiteral("Observação"), x(kRemarks), headings, w(kRemarks), 7);
    rule(group, mmToUnits(10), width);

    report::Band& destination = ppReport1.addGroupHeader(QStringLiteral("DESTINO"), mmToUnits(4.5));
    auto& lighter = destination.add<report::Shape>();
    lighter.kind = report::Shape::Kind::Rectangle;
    lighter.colour = kDestinationBar;
    lighter.fill = kDestinationBar;
    lighter.setGeometry(0, mmToUnits(0.3), width, mmToUnits(4));
    label(destination, QStringLiteral("Destino:"), mmToUnits(1), mmToUnits(0.5), mmToUnits(14), 7, true);
    text(destination, QStringLiteral("DESTINO"), mmToUnits(16), mmToUnits(0.5), mmToUnits(20));
    // Without items there is no destination to show. The flag is set both ways for each record, so
    // a hidden band comes back for the next real item.
    destination.beforePrint = [](report::Band& band, const report::RecordView& record) {
        band.visible = isItem(record);
    };
}

void GroupCheckListing::layOutDetail() {
    report::Band& detail = ppReport1.detail;
    detail.height = inchToUnits(0.3333);
    const double top = mmToUnits(1);
    text(detail, QStringLiteral("DESC_CATEGORIA"), x(kCategory), top, w(kCategory));
    text(detail, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), x(kCfop), top, w(kCfop), Qt::AlignRight);
    text(detail, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), x(kSituation), top, w(kSituation), Qt::AlignRight);
    text(detail, QStringLiteral("ALIQUOTA"), x(kRate), top, w(kRate), Qt::AlignRight, kPercent);
    text(detail, QStringLiteral("REDUCAO"), x(kReduction), top, w(kReduction), Qt::AlignRight, kPercent);
    // Each box is 3 mm wide and set 2 mm into its column; the commission box, for instance, runs
    // from 123 to 126 mm.
    for (const auto& [field, column] : {std::pair{"GERA_COMISSAO", kCommission}, std::pair{"GERA_CONTAS_RECEBER", kReceivable},
                                        std::pair{"GERA_SAIDA_ESTOQUE", kStock}}) {
        auto& box = detail.add<report::CheckBox>();
        box.field = QString::fromLatin1(field);
        box.setGeometry(x(column) + mmToUnits(2), top, mmToUnits(3), mmToUnits(3));
    }
    // A memo rather than a DataText, because the callback below asks it how much height a long
    // text needs.
    auto& remarks = detail.add<report::Memo>();
    remarks.field = QStringLiteral("OBSERVACAO");
    remarks.setGeometry(x(kRemarks), top, w(kRemarks), mmToUnits(3.6));
    remarks.font = arial(7);

    // Its width of 120 mm is the one layOutTaxes() draws to, and the callback below sets its final
    // top for each item.
    ppSubReport1 = &detail.add<report::SubReport>();
    ppSubReport1->setGeometry(mmToUnits(10), inchToUnits(0.2813), mmToUnits(120), 0);
    layOutTaxes(ppSubReport1->report());
    // An item with taxes lists them under its line; a long remark pushes them down.
    detail.beforePrint = [this, &remarks](report::Band& band, const report::RecordView& record) {
        band.visible = isItem(record);
        // Has to run before the query is tested for rows, which would otherwise still belong to
        // the previous item.
        openTaxes(record.value(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")));
        const bool taxed = !Q_R_ImpostosAgregados.isEmpty();
        // Disabled for an item without taxes, so that the title and headings of the nested report
        // are not printed over nothing.
        ppSubReport1->enabled = taxed;
        band.height = inchToUnits(taxed ? 0.4375 : 0.3333);
        const report::PrintContext measuring{record, ppReport1.font, 0, {}};
        // The taxes start at 0.2813 inch, about 7.1 mm, unless the remark ends lower. The remark
        // starts at 1 mm: if it needs 4 mm it ends at 5 and changes nothing, but if it needs 10 mm
        // the taxes move to 11.
        ppSubReport1->top = std::max(inchToUnits(0.2813), remarks.top + remarks.neededHeight(measuring));
    };
}

// Positions here count from the nested report's own left edge. The headings and the values repeat
// the same numbers, so a column has to be moved in both places.
void GroupCheckListing::layOutTaxes(report::Report& taxes) {
    taxes.dataset = &Q_R_ImpostosAgregados;
    taxes.font = arial(7);
    const double width = mmToUnits(120);
    taxes.titleBand.height = mmToUnits(8);
    auto& title = label(taxes.titleBand, QStringLiteral("Impostos Agregados"), 0, 0, mmToUnits(40), 7);
    title.font = arial(7, false, true);
    label(taxes.titleBand, QStringLiteral("Ordem"), 0, mmToUnits(3.8), mmToUnits(10), 7, false, Qt::AlignRight);
    label(taxes.titleBand, QStringLiteral("Tipo Imposto"), mmToUnits(12), mmToUnits(3.8), mmToUnits(18), 7);
    label(taxes.titleBand, QStringLiteral("Nome"), mmToUnits(31), mmToUnits(3.8), mmToUnits(60), 7);
    label(taxes.titleBand, QStringLiteral("Aliquota"), mmToUnits(95), mmToUnits(3.8), mmToUnits(20), 7, false,
          Qt::AlignRight);
    rule(taxes.titleBand, mmToUnits(7.6), width);
    taxes.detail.height = mmToUnits(3.8);
    text(taxes.detail, QStringLiteral("ORDEM"), 0, 0, mmToUnits(10), Qt::AlignRight);
    text(taxes.detail, QStringLiteral("CODIGO_TIPO_IMPOSTO"), mmToUnits(12), 0, mmToUnits(18));
    text(taxes.detail, QStringLiteral("DESCRICAO_TIPO_IMPOSTO"), mmToUnits(31), 0, mmToUnits(60));
    text(taxes.detail, QStringLiteral("ALIQUOTA"), mmToUnits(95), 0, mmToUnits(20), Qt::AlignRight, kPercent);
}

void GroupCheckListing::openTaxes(const db::Value& item) {
    // Saves a second read when the same item is asked for again, as happens with the first item,
    // already opened by open(). The active test matters too: after open() resets taxesOf_, a null
    // item key could compare equal to it although the query is closed.
    if (Q_R_ImpostosAgregados.isActive() && taxesOf_ == item)
        return;
    Q_R_ImpostosAgregados.close();
    Q_R_ImpostosAgregados.params.set(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS"), item);
    Q_R_ImpostosAgregados.open();
    // Recorded only once the query is open, so a failed open is not taken for this item's taxes.
    taxesOf_ = item;
}

void GroupCheckListing::open(const db::Value& group) {
    Q_Relatorio.close();
    Q_Relatorio.params.set(QStringLiteral("SEQUENCIAL_GRUPO_ICMS"), group);
    Q_Relatorio.open();
    // Closing the query and forgetting the item makes a new print read the taxes again, even when
    // its first item is the one printed last.
    Q_R_ImpostosAgregados.close();
    taxesOf_ = db::Value();
    // A key that matches no group gives no row to take an item from, so the taxes query stays
    // closed.
    if (!Q_Relatorio.isEmpty())
        openTaxes(Q_Relatorio.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).value());
}

void GroupCheckListing::print(const db::Value& group, QWidget* parent) {
    // The data has to be open before the preview runs, because the report reads its rows from
    // these queries.
    open(group);
    framework::TF_Preview preview(parent);
    preview.Execute(ppReport1);
}

}  // namespace zavro::icms_groups
