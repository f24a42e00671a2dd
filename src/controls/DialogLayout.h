#pragma once

#include <QString>

#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QWidget;

// A push button of the bill dialogs, named so tests and style sheets find it. It is never an
// auto-default button: Enter in an edit box moves on or filters instead of pressing it.
QPushButton *dialogButton(const QString &caption, const char *objectName, QWidget *parent);

// The row of buttons at the foot of a dialog, kept to the right edge.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);

// Lays out a picker: `tree` on the left, `list` on the right taking `listStretch` times the
// tree's width, and `buttons` below both.
void layOutTreePicker(QDialog *dialog, QWidget *tree, QLayout *list, int listStretch, QHBoxLayout *buttons);
