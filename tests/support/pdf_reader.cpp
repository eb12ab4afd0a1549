#include "pdf_reader.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zavro::test {

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

PdfContents readPdf(const QString& path) {
    PdfContents contents;
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("100000"), path});
    static const QRegularExpression pageSize(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"));
    for (auto match = pageSize.globalMatch(info); match.hasNext();) {
        const auto found = match.next();
        contents.pageSizes.emplace_back(found.captured(1).toDouble(), found.captured(2).toDouble());
    }
    QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    contents.pageTexts = text.split(QLatin1Char('\f'));
    while (contents.pageTexts.size() > contents.pageCount())
        contents.pageTexts.removeLast();
    return contents;
}

bool pdfPageToPng(const QString& pdf, int page, const QString& pngBase) {
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                               QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                               QString::number(page), QStringLiteral("-singlefile"), pdf, pngBase});
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

}  // namespace zavro::test
