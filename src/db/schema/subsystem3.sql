-- Embedded schema additions of the sales statistics and commission queries. Same conventions as
-- subsystem1.sql: text compares without regard to case, amounts are declared money, dates are
-- 'yyyy-MM-dd' and date-times 'yyyy-MM-dd hh:mm:ss' text, flags 0/1.

-- The business summaries read the card top-ups of one business date.
CREATE INDEX IX_VIPCardDetail_SysDate ON VIPCardDetail (VCD_SysDate);

-- Reservation performance: the stage records of a range of business dates.
CREATE INDEX IX_GongGuanDetail_TheDate ON GongGuanDetail (GGD_TheDate);
