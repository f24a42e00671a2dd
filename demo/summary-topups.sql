-- Business summaries: two top-ups of 张五's card today, both on the continued bill D00048 of
-- day-bills.sql; the card's balance and check value follow. Runs after member-data.sql, which
-- makes the card.
insert into VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_DateTime, VCD_FolioMasterID, VCD_Descript, VCD_CRMoney, VCD_DRMoney, VCD_IfWriteOff) values
  (9101, 1003, N'C', Convert(varchar(10), GetDate(), 23), DateAdd(minute, -50, GetDate()), N'D00048', N'充值', 500, 0, 0),
  (9102, 1003, N'C', Convert(varchar(10), GetDate(), 23), DateAdd(minute, -20, GetDate()), N'D00048', N'充值', 300, 0, 0);
update VIPCardMaster set VCM_Balance=800, VCM_BalanceE=N'ODAwLjAw' where VCM_ID=1003;
