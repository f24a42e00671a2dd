#pragma once

#include <QString>

class QWidget;

// Opens the bill viewer "消费查看" on one bill, modal over `owner`, through the window registry
// (so that a test can answer it): `history` reads the bill from His_Master/His_Folio, `hidePayWay`
// hides the pay-way change. Every drill-down from a row to its bill goes through here. Answers
// the viewer's modal result.
int openBillViewer(QWidget *owner, const QString &billId, bool history, bool hidePayWay = false);
