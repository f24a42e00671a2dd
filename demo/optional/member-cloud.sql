-- Run by `MEMBER_CLOUD=1 scripts/demo` after the demo scripts: the store keeps its member cards
-- at the member cloud service (tools/member-cloud, store number 8 as in
-- demo/member-cloud-store.json) instead of the local card tables.
UPDATE Sys_SysInfo SET SI_VIPWithCenter = 1, SI_CS_ID = 8
GO
INSERT INTO Sys_SysInfo (SI_VIPWithCenter, SI_CS_ID, SI_CS_Name)
SELECT 1, 8, '演示门店' WHERE NOT EXISTS (SELECT 1 FROM Sys_SysInfo)
GO
