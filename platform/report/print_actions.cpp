#include "print_actions.h"

#include "layout.h"
#include "output.h"
#include "report.h"

#include <ui/dialogs.h>
#include <ui/file_names.h>
#include <ui/progress.h>

#include <QPrintDialog>
#include <QPrinter>

namespace zavro::report {

namespace {

QString suggestedPdfPath(const Document& document) {
    return ui::suggestedFilePath(document.report().title, QStringLiteral("Relatorio"), QStringLiteral("pdf"));
}

// A failure is told; a give-up (no error) is not.
bool tellFailure(bool done, const QString& error) {
    if (!done && !error.isEmpty())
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
    ui::Progress progress(QObject::tr("Imprimindo..."), 0, parent);
    return tellFailure(print(document, printer, &error, [&](int steps) { return progress.advance(steps); }), error);
}

bool saveAsPdf(Document& document, QWidget* parent) {
    const std::optional<QString> path = ui::Dialogs::saveFileName(
        QObject::tr("Salvar como PDF"), suggestedPdfPath(document), QObject::tr("Arquivo PDF (*.pdf)"));
    if (!path)
        return false;
    QString error;
    ui::Progress progress(QObject::tr("Gravando o PDF..."), 0, parent);
    return tellFailure(writePdf(document,
                                path->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? *path
                                                                                          : *path + QStringLiteral(".pdf"),
                                &error, [&](int steps) { return progress.advance(steps); }),
                       error);
}

}  // namespace zavro::report
