#include "error_dialog.h"

#include "accounting_inconsistencies.h"

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <db/url_display.h>
#include <framework/form_languages.h>
#include <i18n/translation_table.h>
#include <ui/control_kinds.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>

namespace zavro::session {

namespace {

const QString kAccountingMarker = QStringLiteral("CTB_ONLINE");
const QColor kNavy(0, 0, 128);

// The dialog's background: white, with a soft band along the left and a rule over the button.
QPixmap backgroundArtwork(QSize size) {
    QPixmap artwork(size);
    artwork.fill(Qt::white);
    QPainter painter(&artwork);
    QLinearGradient band(0, 0, 110, 0);
    band.setColorAt(0, QColor(214, 222, 240));
    band.setColorAt(1, Qt::white);
    painter.fillRect(QRect(0, 0, 110, size.height()), band);
    painter.setPen(QColor(190, 198, 220));
    painter.drawRect(artwork.rect().adjusted(0, 0, -1, -1));
    painter.drawLine(120, size.height() - 52, size.width() - 20, size.height() - 52);
    return artwork;
}

// A save another user's change or delete stopped, told in the user's language.
QString conflictMessage(const db::RecordConflict& conflict) {
    static const i18n::TranslationTable texts{
        {},
        {{QStringLiteral("O registro foi alterado por outro usuário depois de lido (%1). Nada foi gravado: os seus "
                         "valores continuam na tela. Saia sem gravar e abra o registro de novo para ver as alterações."),
          QStringLiteral("El registro fue modificado por otro usuario después de leído (%1). No se grabó nada: sus "
                         "valores siguen en la pantalla. Salga sin grabar y abra el registro de nuevo para ver los cambios."),
          QStringLiteral("The record was changed by another user after it was read (%1). Nothing was saved: your values "
                         "are still on the screen. Leave without saving and open the record again to see the changes.")},
         {QStringLiteral("O registro foi excluído por outro usuário. Nada foi gravado."),
          QStringLiteral("El registro fue borrado por otro usuario. No se grabó nada."),
          QStringLiteral("The record was deleted by another user. Nothing was saved.")},
         {QStringLiteral("O registro foi alterado por outro usuário depois de lido (%1). Nada foi gravado: a lista "
                         "mostra agora o que está gravado; refaça a sua alteração se ainda for o caso."),
          QStringLiteral("El registro fue modificado por otro usuario después de leído (%1). No se grabó nada: la lista "
                         "muestra ahora lo que está grabado; rehaga su cambio si todavía corresponde."),
          QStringLiteral("The record was changed by another user after it was read (%1). Nothing was saved: the list "
                         "now shows what is stored; make your change again if it still applies.")}}};
    if (conflict.category() == db::DatabaseError::Category::RecordGone)
        return framework::formString(texts, 1);
    return framework::formString(texts, conflict.readAgain() ? 2 : 0).arg(conflict.columns().join(QStringLiteral(", ")));
}

// A statement that waited longer than a user would for another user's write.
QString busyMessage() {
    static const i18n::TranslationTable texts{
        {},
        {{QStringLiteral("O banco de dados está ocupado com a gravação de outro usuário. Nada foi gravado: os seus "
                         "valores continuam na tela. Tente gravar de novo em instantes."),
          QStringLiteral("La base de datos está ocupada con la grabación de otro usuario. No se grabó nada: sus "
                         "valores siguen en la pantalla. Intente grabar de nuevo en unos instantes."),
          QStringLiteral("The database is busy with another user's save. Nothing was saved: your values are still on "
                         "the screen. Try saving again in a moment.")}}};
    return framework::formString(texts, 0);
}

}  // namespace

QString errorMessage(const std::exception& error) {
    if (const auto* database = dynamic_cast<const db::DatabaseError*>(&error))
        return database->message();
    return QString::fromUtf8(error.what());
}

TF_Erro::TF_Erro(db::Connection* database, QWidget* parent) : QDialog(parent), database_(database) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setPixmap(backgroundArtwork(size()));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(28, 30, 53, 57);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignCenter);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setGeometry(120, 30, 305, 90);
    QPalette navyText = Memo1->palette();
    navyText.setColor(QPalette::Text, kNavy);
    navyText.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(navyText);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new ui::SpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setGeometry(340, 168, 85, 26);
    QFont bold;  // bold only: the family and size are the form's
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette navyButton = SpeedButton1->palette();
    navyButton.setColor(QPalette::ButtonText, kNavy);
    SpeedButton1->setPalette(navyButton);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Shown in the menu; the message box itself turns Enter into a click (see eventFilter).
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    Memo1->installEventFilter(this);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
    connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TF_Erro::SpeedButton1Click);
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

bool TF_Erro::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Fechar1->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Erro::Translate(QObject*, const std::exception& E) {
    // A message may quote a connection's URL: its secrets never reach the screen or the copied text.
    const QString message = db::withoutSecrets(errorMessage(E));
    if (message.contains(kAccountingMarker)) {
        showAccountingInconsistencies();
        return;
    }
    sMensagemTecnica = message;
    const auto* database = dynamic_cast<const db::DatabaseError*>(&E);
    if (const auto* conflict = dynamic_cast<const db::RecordConflict*>(&E)) {
        Memo1->setPlainText(conflictMessage(*conflict));
    } else if (database != nullptr && database->category() == db::DatabaseError::Category::Busy) {
        Memo1->setPlainText(busyMessage());
    } else {
        db::Query translation(database_);
        translation.setSql(QStringLiteral("select zavro.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        translation.params.set(QStringLiteral("1"), message);
        translation.open();
        Memo1->setPlainText(translation.fieldByName(QStringLiteral("MENSAGEM")).asString());
    }
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Memo1->setFocus();
    exec();
}

void TF_Erro::showAccountingInconsistencies() {
    database_->execute(QStringLiteral("BEGIN  ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    // The window goes and the recorded list is cleared whatever happened while listing.
    const auto finish = [this] {
        F_ProcessarContabilizacaoInconsistencia.reset();
        database_->execute(QStringLiteral("BEGIN  ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                                          "DELETE ZAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    };
    try {
        F_ProcessarContabilizacaoInconsistencia = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(database_);
        db::Query& listed = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        listed.reopen();
        if (!listed.isEmpty())
            F_ProcessarContabilizacaoInconsistencia->exec();
    } catch (...) {
        try {
            finish();
        } catch (...) {
            // The listing's own failure is the one to tell.
        }
        throw;
    }
    finish();
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    // The memo's lines, each ended by one line break.
    QString shown;
    for (const QString& line : ui::memoLines(Memo1->toPlainText()))
        shown += line + QLatin1Char('\n');
    const QString text = QStringLiteral("****** Mensagem Exibida ******\n") + shown + QLatin1Char('\n') +
                         QLatin1Char('\n') + QStringLiteral("****** Mensagem Técnica ******\n") + sMensagemTecnica +
                         QLatin1Char('\n');
    QApplication::clipboard()->setText(text);
}

}  // namespace zavro::session
