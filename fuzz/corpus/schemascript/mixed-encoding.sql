update t set nombre = â€œnÃ³minaâ€
GO
update t set x = “café”
