select 1
go

GO 5
   GOTO fin
  select 2  
Go
