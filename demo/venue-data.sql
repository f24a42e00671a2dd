-- The demo venue: system parameters. Rooms, bills and operators follow in their own scripts.
insert into Ok_SysPara (SP_Name, SP_Value) values (N'收银系统版本号', '925');
insert into Ok_SysPara (SP_Name, SP_Value) values (N'系统日期', Convert(varchar(10), GetDate(), 23));
insert into Ok_SysPara (SP_Name, SP_Value) values (N'收银台特权经理授权方式', '0');
insert into Ok_SysPara (SP_Name, SP_Value) values (N'离台后修改支付方式授权', '1');
insert into Ok_SysPara (SP_Name, SP_Value) values (N'经理赠送月限额清零日期', '5');
insert into CK_CanShu (CKCS_Name, CKCS_Value) values (N'结转日期', '2026-11-30');
