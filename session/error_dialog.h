#pragma once

#include <QDialog>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace zavro::db {
class Connection;
}

namespace zavro::ui {
class SpeedButton;
}

namespace zavro::session {

// Where every error no code handled ends: the database turns the raw text
// into a message for the user, shown in a borderless dialog whose pop-up menu
// copies the technical information. Errors of the on-line accounting
// ("CTB_ONLINE") list the recorded inconsistencies instead.
class TF_Erro : public QDialog {
public:
    explicit TF_Erro(db::Connection* database, QWidget* parent = nullptr);

    void Translate(QObject* Sender, const std::exception& E);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    QString sMensagemTecnica;
    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    ui::SpeedButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAccountingInconsistencies();

    db::Connection* database_;
};

// The text of an error as the user and the database see it.
QString errorMessage(const std::exception& error);

}  // namespace zavro::session
