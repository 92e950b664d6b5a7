namespace TsqlCheck;

// SQL Server 2016's own functions (scalar, aggregate, ranking, metadata). Functions that came
// later (TRIM, CONCAT_WS, STRING_AGG, TRANSLATE) are left out on purpose: the payroll servers
// run 2016. CAST, CONVERT, COALESCE, NULLIF, IIF and the parameterless date keywords are
// parsed as their own expressions, not as calls, and need no entry.
internal static class Builtins
{
    public static readonly string[] Names = {
        // aggregate and ranking
        "AVG", "CHECKSUM_AGG", "COUNT", "COUNT_BIG", "GROUPING", "GROUPING_ID", "MAX", "MIN",
        "STDEV", "STDEVP", "SUM", "VAR", "VARP", "ROW_NUMBER", "RANK", "DENSE_RANK", "NTILE",
        "LAG", "LEAD", "FIRST_VALUE", "LAST_VALUE", "CUME_DIST", "PERCENT_RANK",
        // text
        "ASCII", "CHAR", "CHARINDEX", "CONCAT", "DIFFERENCE", "FORMAT", "LEFT", "LEN", "LOWER",
        "LTRIM", "NCHAR", "PATINDEX", "QUOTENAME", "REPLACE", "REPLICATE", "REVERSE", "RIGHT",
        "RTRIM", "SOUNDEX", "SPACE", "STR", "STRING_ESCAPE", "STUFF", "SUBSTRING", "UNICODE",
        "UPPER",
        // date and time
        "DATEADD", "DATEDIFF", "DATEDIFF_BIG", "DATEFROMPARTS", "DATENAME", "DATEPART",
        "DATETIME2FROMPARTS", "DATETIMEFROMPARTS", "DATETIMEOFFSETFROMPARTS", "DAY", "EOMONTH",
        "GETDATE", "GETUTCDATE", "ISDATE", "MONTH", "SMALLDATETIMEFROMPARTS", "SWITCHOFFSET",
        "SYSDATETIME", "SYSDATETIMEOFFSET", "SYSUTCDATETIME", "TIMEFROMPARTS", "TODATETIMEOFFSET",
        "YEAR",
        // mathematics
        "ABS", "ACOS", "ASIN", "ATAN", "ATN2", "CEILING", "COS", "COT", "DEGREES", "EXP", "FLOOR",
        "LOG", "LOG10", "PI", "POWER", "RADIANS", "RAND", "ROUND", "SIGN", "SIN", "SQRT", "SQUARE",
        "TAN",
        // conversion, logic and system
        "CHOOSE", "ISNULL", "ISNUMERIC", "NEWID", "NEWSEQUENTIALID", "CHECKSUM", "BINARY_CHECKSUM",
        "DATALENGTH", "ERROR_LINE", "ERROR_MESSAGE", "ERROR_NUMBER", "ERROR_PROCEDURE",
        "ERROR_SEVERITY", "ERROR_STATE", "HOST_NAME", "SCOPE_IDENTITY", "IDENT_CURRENT",
        "XACT_STATE", "COMPRESS", "DECOMPRESS", "SESSION_CONTEXT", "FORMATMESSAGE",
        "JSON_VALUE", "JSON_QUERY", "ISJSON", "OPENJSON", "STRING_SPLIT",
        // metadata and security
        "APP_NAME", "COL_LENGTH", "COL_NAME", "COLUMNPROPERTY", "DB_ID", "DB_NAME",
        "INDEX_COL", "INDEXPROPERTY", "OBJECT_ID", "OBJECT_NAME", "OBJECT_SCHEMA_NAME",
        "OBJECTPROPERTY", "SCHEMA_ID", "SCHEMA_NAME", "TYPE_ID", "TYPE_NAME", "TYPEPROPERTY",
        "SUSER_SNAME", "SUSER_NAME", "SUSER_ID", "USER_ID", "USER_NAME", "HAS_PERMS_BY_NAME",
        "IS_MEMBER", "IS_SRVROLEMEMBER", "ORIGINAL_LOGIN",
    };
}
