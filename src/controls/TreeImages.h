#pragma once

#include <QIcon>

class QTreeWidgetItem;

namespace controls {

// The one image list the console's trees draw their nodes from. Windows name the images by
// index, as their trees are described: 0 a group (closed folder), 1 an entry of a group (sheet),
// 2 the node being selected (open folder), 3 the node that stands for everything (a cabinet),
// 4 a person.
enum TreeImage {
    TreeImageGroup = 0,
    TreeImageEntry = 1,
    TreeImageSelected = 2,
    TreeImageAll = 3,
    TreeImageStaff = 4,
};

// The picture at `index` of the list; a null icon for an index outside it.
QIcon treeImage(int index);

// Gives a node the picture `image`, and `selectedImage` while it is selected (-1: the same).
void setTreeNodeImage(QTreeWidgetItem *node, int image, int selectedImage = -1);

} // namespace controls
