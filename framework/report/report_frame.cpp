/*
 * Builds the header and footer of a printed report in two variants, picked by the generation given
 * to the constructor. The constructor creates the items in the report's own bands and keeps
 * pointers to them, through which others can restyle them. The logo starts as a drawn placeholder,
 * and loadLogo swaps in the company's picture when printing begins, once per frame object.
 */
#include "report_frame.h"

#include "company_logo.h"

#include <report/units.h>

#include <QPainter>

namespace zavro::framework {

namespace {

constexpr double kHeaderHeight = 64;
constexpr double kFooterHeight = 22;

// The picture the logo area shows until the company's logo is put in.
QImage defaultLogo() {
    QImage image(300, 90, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 0, 128));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 8, 82, 74), 10, 10);
    // Text is drawn with the pen, which NoPen switched off for the box.
    painter.setPen(Qt::white);
    QFont mark(QStringLiteral("Arial"));
    mark.setPixelSize(56);
    mark.setBold(true);
    painter.setFont(mark);
    painter.drawText(QRectF(4, 8, 82, 74), Qt::AlignCenter, QStringLiteral("Z"));
    painter.setPen(QColor(0, 0, 128));
    mark.setPixelSize(44);
    // The painter holds its own copy of the font, so the new size counts only once it is set
    // again.
    painter.setFont(mark);
    painter.drawText(QRectF(96, 8, 204, 74), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZAVRO"));
    return image;
}

// Footer items share top 3 and height 16, which lines them up and ends them at 19, inside the
// footer's 22.
report::Label* addLabel(report::Band& band, const QString& name, const QString& caption, double left, double width) {
    auto& label = band.add<report::Label>();
    label.name = name;
    label.caption = caption;
    label.setGeometry(left, 3, width, 16);
    return &label;
}

report::SystemData* addSystemData(report::Band& band, const QString& name, report::SystemData::Kind kind,
                                  double left, double width, Qt::Alignment alignment) {
    auto& data = band.add<report::SystemData>();
    data.name = name;
    data.kind = kind;
    data.setGeometry(left, 3, width, 16);
    data.alignment = alignment;
    return &data;
}

report::Shape* addRule(report::Band& band, const QString& name, double top, double width) {
    auto& rule = band.add<report::Shape>();
    rule.name = name;
    rule.setGeometry(0, top, width, 1);
    return &rule;
}

}  // namespace

ReportFrame::ReportFrame(Generation generation) : generation_(generation) {
    const bool current = generation == Generation::Current;
    report_.setMargins(10, 10, 10, 10);
    report_.font = QFont(QStringLiteral("Arial"), 10);
    report_.printIfEmpty = current;
    if (current)
        report_.title = QStringLiteral("Visualização");
    // Taken after the margins are set. The title, the rules and the page number are placed from it
    // here once: with a width of 718 the title starts at 298 and the number at 658, just clear of
    // its label, which ends at 648.
    const double width = report_.bandWidth();

    QRBand2 = &report_.pageHeader;
    QRBand2->height = kHeaderHeight;
    auto& logo = QRBand2->add<report::Image>();
    logo.name = QStringLiteral("QRImage1");
    logo.setGeometry(0, 4, 160, 48);
    logo.picture = defaultLogo();
    QRImage1 = &logo;
    auto& title = QRBand2->add<report::Label>();
    title.name = QStringLiteral("QRLabel1");
    title.caption = QStringLiteral("Título do Relatório");
    title.font = QFont(QStringLiteral("Arial"), 14);
    title.alignment = Qt::AlignRight;
    title.setGeometry(width - 420, 16, 420, 26);
    QRLabel1 = &title;
    headerRule = addRule(*QRBand2, current ? QStringLiteral("QRShape2") : QStringLiteral("QRShape1"), 58, width);

    QRBand4 = &report_.pageFooter;
    QRBand4->height = kFooterHeight;
    footerRule = addRule(*QRBand4, current ? QStringLiteral("ShapeRodape") : QStringLiteral("QRShape2"), 0, width);
    QRLabel4 = addLabel(*QRBand4, QStringLiteral("QRLabel4"),
                        current ? QStringLiteral(" ZAVRO - Sistemas Corporativos")
                                : QStringLiteral("ZAVRO - Sistemas Corporativos"),
                        0, 260);
    QRLabel5 = addLabel(*QRBand4, QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 388, 56);
    QRSysData1 = addSystemData(*QRBand4, QStringLiteral("QRSysData1"), report::SystemData::Kind::DateTime, 446, 130,
                               Qt::AlignLeft);
    QRLabel6 = addLabel(*QRBand4, QStringLiteral("QRLabel6"), QStringLiteral("Página:"), 598, 50);
    QRSysData2 = addSystemData(*QRBand4, QStringLiteral("QRSysData2"), report::SystemData::Kind::PageNumber,
                               width - 60, 60, Qt::AlignRight);

    // The callback holds this, which stays valid because the frame can be neither copied nor
    // moved.
    report_.beforePrint = [this](report::Report&) { loadLogo(); };
    if (current)
        QRBand2->beforePrint = [this](report::Band&, const report::RecordView&) { loadLogo(); };
}

void ReportFrame::loadLogo() {
    // The tag marks the swap as done, so the second hook of the current generation normally finds
    // nothing to do. A disabled image leaves the tag at 0 and can still be filled later; setting
    // another tag value beforehand keeps the picture that is there.
    if (!QRImage1->enabled || QRImage1->tag != 0)
        return;
    QRImage1->tag = 1;
    QRImage1->picture = companyLogo();
}

}  // namespace zavro::framework
