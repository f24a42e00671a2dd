#pragma once

#include "controls/QueryFilter.h"
#include "controls/QueryFilterValues.h"
#include "stock/StockLocation.h"

#include <optional>

namespace stock {

// The choice lists of the stock windows as filters. The code of each item goes into the
// statement, never its caption.
namespace StockLists {

// Every warehouse ("Select CK_No,CK_Name From CK_CangKu"), by code, without an item for all;
// the first one is chosen when the window opens.
controls::QueryFilter warehouses(const QString &name, const QString &caption);
// The outlets that keep stock, by code, none chosen at first.
controls::QueryFilter outlets(const QString &name, const QString &caption);
// "(全部)" (code "-1"), then every department, dotted two stops per level below the first.
controls::QueryFilter departments(const QString &name, const QString &caption);
// The handlers named on stock documents, in a box that also takes a typed name.
controls::QueryFilter handlers(const QString &name, const QString &caption);
// The location box of the balance windows: "(全部总仓)", each warehouse, "(全部出品点)", each
// outlet that keeps stock (TCangKuRec kinds 0 to 3), none chosen at first.
controls::QueryFilter locations(const QString &name, const QString &caption);
// The outlet box of the bar report: "(全部出品点)" (empty code), then each outlet that keeps
// stock (TChuPinDianRec); the first item is chosen.
controls::QueryFilter barOutlets(const QString &name, const QString &caption);

// The location a location box holds; none while no item is chosen.
std::optional<StockLocation> chosenLocation(const controls::QueryFilterValues &values, const QString &name);

// Lookup boxes over Code, ShowName and ShortCall.
controls::LookupSource stockInTypes();
controls::LookupSource stockOutTypes();
controls::LookupSource suppliers();  // "..." opens the supplier picker
controls::LookupSource goods();      // by ShortCall; "..." opens the goods picker
controls::LookupSource staff();      // "..." opens the staff picker (LoadClerkList, no condition)

// The key a lookup box stands for. An empty box stands for nothing (no filter); a box whose text
// is not its kept row's name names no row, and raises QueryInputError naming the box, so that
// the statement never filters on another item than the one shown.
std::optional<QString> lookupKey(const controls::QueryFilterValues &values, const QString &name, const QString &boxCaption);

// A date box's date as "yyyy-MM-dd"; empty when the box is empty. A partly typed date raises
// QueryInputError naming the box.
QString dateText(const controls::QueryFilterValues &values, const QString &name, bool endBox, const QString &boxCaption);

} // namespace StockLists

} // namespace stock
