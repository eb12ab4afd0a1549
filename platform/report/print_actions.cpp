#include "print_actions.h"

#include "layout.h"
#include "output.h"
#include "report.h"

#include <ui/dialogs.h>

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zavro::report {

namespace {

QString suggestedPdfPath(const Document& document) {
    QString name = document.report().title.trimmed();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("Relatorio");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(name + QStringLiteral(".pdf"));
}

bool tellFailure(bool done, const QString& error) {
    if (!done)
        ui::Dialogs::messageDialog(error, ui::DialogKind::Error, {ui::DialogButton::Ok});
    return done;
}

}  // namespace

bool printWithDialog(Document& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(suggestedPdfPath(document));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QObject::tr("Imprimir"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QString error;
    return tellFailure(print(document, printer, &error), error);
}

bool saveAsPdf(Document& document, QWidget* parent) {
    const QString path = QFileDialog::getSaveFileName(parent, QObject::tr("Salvar como PDF"), suggestedPdfPath(document),
                                                      QObject::tr("Arquivo PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    QString error;
    return tellFailure(writePdf(document, path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                              ? path
                                              : path + QStringLiteral(".pdf"),
                                &error),
                       error);
}

}  // namespace zavro::report
