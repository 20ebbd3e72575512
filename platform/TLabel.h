#pragma once

// A label as the forms describe it: one line of plain text, drawn opaque in
// the window's background colour, left-aligned from its top-left corner with
// tabs expanded. With auto size on (the default) it takes the size of its text
// whenever the text or the font changes, keeping its top-left corner; an
// empty text is measured as one blank, so the label never collapses. While
// its form is being built the label keeps the size the form description gives
// it; sizing starts with the first change after that (TForm::Loaded).

#include <QLabel>

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)

public:
    explicit TLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so that the label can size itself; setting the
    // text it already shows changes nothing.
    void setText(const QString& text);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // The form has been built: from now on the label sizes itself.
    void endLoading() { loading_ = false; }

    // The size the label takes for text in its current font.
    QSize textSize(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void adjustToText();

    bool autoSize_ = true;
    bool loading_ = true;
};
