#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QMenu;

namespace zavro::report {
class Document;
class Report;
class ReportViewer;
}  // namespace zavro::report

namespace zavro::ui {
class SpeedButton;
}

namespace zavro::framework {

class TNumEdit;

// The suite's preview of designed reports: its own tool bar (exit, print,
// page navigation with a page box, zoom) over the report viewer, with a
// status line. The caller creates it, calls Execute and frees it.
class TF_Preview : public QDialog {
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Binds the report to the viewer and shows the window modally; the pages
    // are produced when the page box first takes the focus.
    void Execute(report::Report& Report);

    bool Executed = false;

    report::ReportViewer* ppViewer1;
    ui::SpeedButton* B_Sair;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton4;
    TNumEdit* NumEdit1;
    ui::SpeedButton* SpeedButton5;
    ui::SpeedButton* SpeedButton6;
    QComboBox* AdrockComboBox1;
    QLabel* L_Status;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void produceOnFirstFocus();
    void showTypedPage();
    void zoomChanged(int index);
    // Page and arrow keys of the page box scroll the viewer.
    bool scrollKey(int key, Qt::KeyboardModifiers modifiers);

    report::Report* report_ = nullptr;
    std::unique_ptr<report::Document> document_;
};

}  // namespace zavro::framework
