-- Application core and main window: parameters, operators, rooms, bills, report designs.
CREATE TABLE Ok_SysPara (
  SP_Name varchar(50) COLLATE NOCASE,
  SP_Value varchar(200) COLLATE NOCASE
);
