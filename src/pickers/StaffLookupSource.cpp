#include "pickers/StaffLookupSource.h"

#include "controls/DBBtnEdit.h"
#include "core/ModalRunner.h"
#include "db/Connection.h"
#include "db/SqlQuote.h"
#include "pickers/frmSelectClerk.h"

namespace pickers {

QString staffListSql(const QString &right)
{
    return QStringLiteral("Select DA.DA_ID,DA.DA_XingMingPinYin,DA.Da_XingMing  From RS_DangAn Da,Clerk C  Where (DA.DA_ID=C.C_No) And ")
         + right + QStringLiteral(" And (Da.DA_RenShiZhuangTai=0) Order By DA.DA_XingMingPinYin");
}

controls::LookupSource staffLookupSource(const StaffLookup &lookup)
{
    controls::LookupSource source;
    if (lookup.fillList)
        source.sql = {staffListSql(lookup.right)};
    source.keyField = lookup.keyField;
    source.showField = QStringLiteral("Da_XingMing");
    source.inputField = QStringLiteral("DA_XingMingPinYin");
    source.columns = lookup.columns;
    if (source.columns.isEmpty())
        source.columns = {TDBBtnEditColumn(QStringLiteral("DA_XingMingPinYin"), 80, QStringLiteral("拼音")),
                          TDBBtnEditColumn(QStringLiteral("Da_XingMing"), 80, QStringLiteral("姓名"))};

    const std::shared_ptr<StaffChoice> choice = lookup.choice;
    source.pick = [choice, condition = lookup.pickerCondition](QWidget *owner) {
        TfrmSelectClerk picker(owner);
        picker.LoadClerkList(condition);
        if (RunModal(&picker) != mrOk || !picker.qryClerk->isActive() || picker.qryClerk->isEmpty()) {
            if (choice)
                *choice = StaffChoice();
            return QString();
        }
        const QString name = picker.qryClerk->fieldByName(QStringLiteral("C_Name")).asString();
        if (choice)
            *choice = {picker.qryClerk->fieldByName(QStringLiteral("C_No")).asString().trimmed(), name};
        return name;
    };
    if (!choice)
        return source;
    // A row taken from the box's own list is a choice too: its number, not the first person of
    // that name, is the one the query reads.
    source.configure = [choice](TDBBtnEdit *box) {
        QObject::connect(box, &TDBBtnEdit::OnCloseUp, box, [box, choice] {
            // FieldRec answers one object, refilled by each call: read each value before the next.
            const TFieldRecObject *field = box->FieldRec(QStringLiteral("DA_ID"));
            const QString id = field ? field->AsString().trimmed() : QString();
            field = box->FieldRec(QStringLiteral("Da_XingMing"));
            const QString shown = field ? field->AsString() : QString();
            if (id.isEmpty() || box->text() != shown)
                return;
            *choice = {id, shown};
        });
    };
    return source;
}

QString staffNumber(db::Connection *connection, const QString &text, const StaffChoice &picked, const QString &right)
{
    if (text.isEmpty())
        return QString();
    if (!picked.number.isEmpty() && text == picked.name.trimmed())
        return picked.number;
    if (!connection)
        return QString();
    const db::ResultSet found = connection->query(
        QStringLiteral("Select DA.DA_ID From RS_DangAn Da,Clerk C  Where (DA.DA_ID=C.C_No) And ") + right
        + QStringLiteral(" And (Da.DA_RenShiZhuangTai=0) And (DA.Da_XingMing=N") + db::sqlQuote(text)
        + QStringLiteral(") Order By DA.DA_XingMingPinYin"));
    return found.rowCount() > 0 ? found.at(0, 0).toString().trimmed() : QString();
}

} // namespace pickers
