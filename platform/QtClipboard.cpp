/*
 * Each call asks for the application's clipboard afresh; when there is none, writing does nothing
 * and reading gives an empty text.
 */
#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QtClipboardService::~QtClipboardService() {
    // The service may outlive the application object, and then there is no clipboard to give up.
    if (!QGuiApplication::instance()) return;
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return;
    if (c->ownsClipboard()) c->clear(QClipboard::Clipboard);
    // Not every platform has a selection, so support is asked first.
    if (c->supportsSelection() && c->ownsSelection()) c->clear(QClipboard::Selection);
}

void QtClipboardService::Clear() {
    if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
}

void QtClipboardService::SetText(const std::string& text) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(QString::fromStdString(text));
}

std::string QtClipboardService::Text() const {
    if (QClipboard* c = QGuiApplication::clipboard()) return c->text().toStdString();
    return {};
}
