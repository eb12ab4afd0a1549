#include "memo_popup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace zavro::ui {

namespace {

constexpr int kButtonWidth = 16;
constexpr int kPopupHeight = 160;

// The pop-up's frame: Escape closes it, as a click outside does.
class MemoPopup : public QFrame {
public:
    MemoPopup(QWidget* parent, const QString& text) : QFrame(parent, Qt::Popup) {
        setObjectName(QStringLiteral("MemoPopup"));
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::Box);
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("MemoPopupText"));
        memo->setReadOnly(true);
        memo->setPlainText(text);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(memo);
        setFocusProxy(memo);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F4) {
            close();
            return;
        }
        QFrame::keyPressEvent(event);
    }
};

}  // namespace

QRect memoButtonRect(const QRect& cell) {
    return QRect(cell.right() - kButtonWidth + 1, cell.top(), kButtonWidth, cell.height());
}

void paintMemoCell(QPainter& painter, const QStyleOptionViewItem& option, const QString& text) {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem cell = option;
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    cell.text = firstLine.size() < text.size() ? firstLine + QStringLiteral("…") : firstLine;
    cell.rect = option.rect.adjusted(0, 0, -kButtonWidth, 0);
    cell.textElideMode = Qt::ElideRight;
    cell.features &= ~QStyleOptionViewItem::WrapText;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, &painter, widget);
    QStyleOption arrow;
    arrow.initFrom(widget);
    arrow.rect = memoButtonRect(option.rect).adjusted(3, 4, -3, -4);
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, widget);
}

void showMemoPopup(QAbstractItemView* view, const QRect& cell, const QString& text, int width) {
    auto* popup = new MemoPopup(view, text);
    QPoint at = view->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
    // Kept on the screen: above the cell when there is no room below.
    if (const QScreen* screen = view->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + kPopupHeight > room.bottom())
            at.setY(view->viewport()->mapToGlobal(cell.topLeft()).y() - kPopupHeight);
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width)));
    }
    popup->setGeometry(QRect(at, QSize(width, kPopupHeight)));
    popup->show();
    popup->setFocus();
}

}  // namespace zavro::ui
