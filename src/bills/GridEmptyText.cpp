/*
 * Lays a centred label over a view's viewport and shows it while the model has no rows. Model
 * signals and viewport events all lead to one update, which sets both position and visibility
 * afresh.
 */
#include "bills/GridEmptyText.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>

GridEmptyText::GridEmptyText(QAbstractItemView *view, const QString &text)
    : QObject(view)
    , m_view(view)
{
    // As a child of the viewport the label is deleted along with it.
    m_label = new QLabel(text, view->viewport());
    m_label->setObjectName(QStringLiteral("lblEmptyText"));
    m_label->setAlignment(Qt::AlignCenter);
    // Lets clicks through to the view underneath.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->viewport()->installEventFilter(this);
    watchModel();
    update();
}

void GridEmptyText::watchModel()
{
    // Connected once, from the constructor, so the view needs its model beforehand; a model set
    // later is not watched.
    QAbstractItemModel *model = m_view->model();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &GridEmptyText::update);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GridEmptyText::update);
    connect(model, &QAbstractItemModel::rowsInserted, this, &GridEmptyText::update);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &GridEmptyText::update);
}

void GridEmptyText::update()
{
    if (!m_view)
        return;
    const QAbstractItemModel *model = m_view->model();
    m_label->setGeometry(m_view->viewport()->rect());
    // Only top-level rows are counted.
    m_label->setVisible(!model || model->rowCount() == 0);
}

bool GridEmptyText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        update();
    return QObject::eventFilter(watched, event);
}
