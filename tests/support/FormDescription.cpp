// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/FormDescription.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

// Reads the form in one forward pass over its XML with two stacks: the names of the open elements
// and the indexes of the open widgets. A start tag is judged by the element on top of the first
// stack, and what it says goes to the widget on top of the second, so nested widgets need no
// recursion. Malformed XML gives an empty list, as an unreadable file does, not the widgets read
// so far.
QList<DescribedWidget> ReadFormDescription(const QString& path)
{
    QFile file(QStringLiteral(CAMBIABASI_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<DescribedWidget> widgets;
    // The open elements; a widget's own geometry is the property directly
    // inside it.
    QStringList elements;
    // Indexes rather than pointers, since append() may move the widgets in memory.
    QList<qsizetype> openWidgets; // indexes into widgets
    QString property;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString element = xml.name().toString();
            if (element == QLatin1String("widget")) {
                DescribedWidget widget;
                widget.name = xml.attributes().value(QLatin1String("name")).toString();
                widget.className = xml.attributes().value(QLatin1String("class")).toString();
                // The nearest enclosing widget counts even with layouts in between; an outermost
                // widget keeps an empty parent.
                if (!openWidgets.isEmpty())
                    widget.parent = widgets[openWidgets.last()].name;
                openWidgets.append(widgets.size());
                widgets.append(widget);
            } else if (element == QLatin1String("property") && !elements.isEmpty() &&
                       elements.last() == QLatin1String("widget")) {
                property = xml.attributes().value(QLatin1String("name")).toString();
            } else if (property == QLatin1String("geometry") && !openWidgets.isEmpty() &&
                       elements.last() == QLatin1String("rect")) {
                QRect& rect = widgets[openWidgets.last()].geometry;
                // Moving keeps the size and sizing keeps the top left corner, so the four values
                // may come in any order: x 10 and width 80 give left 10 and right 89.
                const int value = xml.readElementText().toInt();
                if (element == QLatin1String("x"))
                    rect.moveLeft(value);
                else if (element == QLatin1String("y"))
                    rect.moveTop(value);
                else if (element == QLatin1String("width"))
                    rect.setWidth(value);
                else if (element == QLatin1String("height"))
                    rect.setHeight(value);
                // readElementText consumed the end element.
                continue;
            }
            elements.append(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!elements.isEmpty())
                elements.removeLast();
            if (xml.name() == QLatin1String("widget") && !openWidgets.isEmpty())
                openWidgets.removeLast();
            else if (xml.name() == QLatin1String("property"))
                property.clear();
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return {};
    return widgets;
}
