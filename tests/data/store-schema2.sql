-- A store file of schema version 2 (the release before the second game): its
-- tables made by the statements that version ran, with rows in every table as
-- that version wrote them: real 双色球 draws, 2024078's prize table with the
-- first prize corrected (the wrong amount kept in the log), an off-day draw of
-- release 3.2 set aside with its prize table, and the user's tickets.
CREATE TABLE IF NOT EXISTS draws ( period INTEGER PRIMARY KEY, date TEXT NOT NULL, red1 INTEGER NOT NULL, red2 INTEGER NOT NULL, red3 INTEGER NOT NULL, red4 INTEGER NOT NULL, red5 INTEGER NOT NULL, red6 INTEGER NOT NULL, blue INTEGER NOT NULL, sales INTEGER, pool INTEGER, source TEXT NOT NULL, stored_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS prize_tables ( period INTEGER PRIMARY KEY, winners1 INTEGER, amount1 INTEGER, winners2 INTEGER, amount2 INTEGER, winners3 INTEGER, amount3 INTEGER, winners4 INTEGER, amount4 INTEGER, winners5 INTEGER, amount5 INTEGER, winners6 INTEGER, amount6 INTEGER, winners7 INTEGER, amount7 INTEGER, note1 TEXT NOT NULL DEFAULT '', note2 TEXT NOT NULL DEFAULT '', note3 TEXT NOT NULL DEFAULT '', note4 TEXT NOT NULL DEFAULT '', note5 TEXT NOT NULL DEFAULT '', note6 TEXT NOT NULL DEFAULT '', note7 TEXT NOT NULL DEFAULT '', source TEXT NOT NULL, stored_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS prize_log ( period INTEGER NOT NULL, level INTEGER NOT NULL, field TEXT NOT NULL, old_value INTEGER NOT NULL, old_note TEXT NOT NULL, old_source TEXT NOT NULL, new_value INTEGER NOT NULL, new_note TEXT NOT NULL, new_source TEXT NOT NULL, replaced_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS my_tickets ( id INTEGER PRIMARY KEY, line TEXT NOT NULL, added_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS draws_set_aside AS SELECT *, '' AS reason, '' AS set_aside_at FROM draws WHERE 0;
CREATE TABLE IF NOT EXISTS prize_tables_set_aside AS SELECT *, '' AS set_aside_at FROM prize_tables WHERE 0;

INSERT INTO draws VALUES (2024077, '2024-07-07', 1, 4, 6, 14, 17, 22, 8, 369020954, 2382512560, 'snapshot', '2026-12-12T14:47:07Z');
INSERT INTO draws VALUES (2024078, '2024-07-09', 5, 9, 14, 21, 22, 26, 12, 342123330, 2329005428, 'cwl', '2026-12-12T14:47:07Z');
INSERT INTO draws VALUES (2026014, '2026-02-01', 7, 13, 19, 22, 26, 32, 1, 386492580, NULL, 'zhcw', '2026-12-12T15:02:11Z');
INSERT INTO prize_tables VALUES (2024078, 17, 5673644, 171, 83713, 2219, 3000, 96857, 200, 1564356, 10, 13741742, 5, 0, NULL, '', '', '', '', '', '', '', 'cwl', '2026-12-12T15:02:11Z');
INSERT INTO prize_tables VALUES (2026014, 17, 5882352, 201, 299554, 1062, 3000, 61368, 200, 1232531, NULL, 7893509, 5, 9373173, 5, '', '', '', '', '', '', '', 'zhcw', '2026-12-12T15:02:11Z');
INSERT INTO prize_log VALUES (2024078, 1, 'amount', 129312866, '', 'text', 5673644, '', 'cwl', '2026-12-12T15:02:11Z');
INSERT INTO my_tickets VALUES (1, '01 02 03 04 05 06 + 07', '2026-12-12T15:10:00Z');
INSERT INTO my_tickets VALUES (3, '(01 04) 16 22 26 31 33 + 04 ×3', '2026-12-12T15:11:00Z');
INSERT INTO draws_set_aside VALUES (2004113, '2004-12-10', 8, 10, 23, 25, 31, 32, 7, 78297556, 108655316, 'snapshot', '2026-12-12T14:47:07Z', '开奖日期 2004-12-10 是星期五，双色球只在星期日、星期二和星期四开奖', '2026-12-12T15:00:00Z');
INSERT INTO prize_tables_set_aside VALUES (2004113, 1, 5000000, 20, 772711, 230, 3000, 13172, 200, 267220, 10, 2058348, 5, NULL, NULL, '', '', '', '', '', '', '', 'snapshot', '2026-12-12T14:47:07Z', '2026-12-12T15:00:00Z');
PRAGMA user_version = 2;
