#pragma once

#include "controls/QueryWindow.h"
#include "staff/ComplaintKinds.h"

// The complaint analyses, one window per kind and one description for all: for a date range the
// kind's totals as a bar chart titled with the window's caption, and per counter a chart of the
// rooms with such complaints, most first, ten rooms a page ("上页"/"下页").
namespace complaints {

// The rooms a room chart shows at once.
inline constexpr int RoomsPerPage = 10;

// The description of the analysis of `kind`: the totals chart "totals", then "rooms1" … one
// room chart per counter.
controls::QueryWindowDescription describeAnalysis(const ComplaintKind &kind);
QString roomSection(int counter); // "rooms1" for the first counter

} // namespace complaints

// "音响投诉分析"
class TfrmYinXiangTouSuFenXi : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmYinXiangTouSuFenXi(QWidget *parent = nullptr);
};

// "电脑投诉分析"
class TfrmDianNaoTouSuFenXi : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmDianNaoTouSuFenXi(QWidget *parent = nullptr);
};

// "空调投诉分析" (three counters, three room charts)
class TfrmKongTiaoTouSuFenXi : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmKongTiaoTouSuFenXi(QWidget *parent = nullptr);
};

// "服务投诉分析"
class TfrmFuWuTouSuFenXi : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmFuWuTouSuFenXi(QWidget *parent = nullptr);
};
