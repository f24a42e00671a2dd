#include "controls/GridEmptyText.h"

#include "controls/ResultGrid.h"
#include "db/DatasetModel.h"

#include <QEvent>
#include <QLabel>
#include <QTableView>

namespace controls {

GridEmptyText::GridEmptyText(ResultGrid *grid, const QString &text)
    : QObject(grid)
    , m_grid(grid)
    , m_label(new QLabel(text, grid->view()->viewport()))
{
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setStyleSheet(QStringLiteral("color: gray; background: transparent;"));
    grid->view()->viewport()->installEventFilter(this);
    update();
}

QString GridEmptyText::text() const
{
    return m_label->text();
}

bool GridEmptyText::isShown() const
{
    return !m_label->isHidden();
}

void GridEmptyText::update()
{
    // The grid makes a new model when its dataset is set: follow whichever model it has now.
    if (db::DatasetModel *model = m_grid ? m_grid->model() : nullptr) {
        connect(model, &QAbstractItemModel::modelReset, this, &GridEmptyText::update, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsInserted, this, &GridEmptyText::update, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &GridEmptyText::update, Qt::UniqueConnection);
    }
    const bool empty = !m_grid || !m_grid->model() || m_grid->model()->rowCount() == 0;
    m_label->setHidden(!empty);
    place();
}

bool GridEmptyText::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void GridEmptyText::place()
{
    if (m_grid)
        m_label->setGeometry(m_grid->view()->viewport()->rect());
}

} // namespace controls
