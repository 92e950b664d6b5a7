// Parses every statement of a corpus with Microsoft's T-SQL parser for SQL Server 2016 and
// rejects calls of functions SQL Server does not have.
//
// Corpus format (UTF-8): a record starts with a line "--@ <origin>" and its statement is every
// following line up to the next such line. Positional "?" markers become @p1, @p2... before
// parsing. Lines before the first record, and records whose statement is blank, are errors.
//
// Usage: tsqlcheck CORPUS [--objects FILE]
//   FILE names the payroll database's own procedures and functions, one a line.
// Exit code: 0 when every statement passes, 1 when any fails, 2 on a usage or input error.
using Microsoft.SqlServer.TransactSql.ScriptDom;
using System.Text;

namespace TsqlCheck;

internal sealed record Statement(string Origin, string Text);

internal static class Program
{
    private static int Main(string[] args)
    {
        string? corpusPath = null;
        string? objectsPath = null;
        for (int i = 0; i < args.Length; ++i) {
            if (args[i] == "--objects" && i + 1 < args.Length)
                objectsPath = args[++i];
            else if (corpusPath == null && !args[i].StartsWith("--"))
                corpusPath = args[i];
            else
                return Usage();
        }
        if (corpusPath == null)
            return Usage();

        List<Statement> corpus;
        try {
            corpus = Corpus.Read(File.ReadAllLines(corpusPath, Encoding.UTF8));
        } catch (Exception e) when (e is IOException or FormatException) {
            Console.Error.WriteLine($"tsqlcheck: {corpusPath}: {e.Message}");
            return 2;
        }
        var known = new HashSet<string>(Builtins.Names, StringComparer.OrdinalIgnoreCase);
        if (objectsPath != null) {
            foreach (string line in File.ReadAllLines(objectsPath))
                if (line.Trim().Length > 0)
                    known.Add(line.Trim());
        }

        int failures = 0;
        foreach (Statement statement in corpus) {
            foreach (string problem in Checker.Check(statement.Text, known)) {
                ++failures;
                Console.WriteLine($"{statement.Origin}: {problem}");
            }
        }
        Console.WriteLine($"tsqlcheck: {corpus.Count} statements, {failures} problems");
        return failures == 0 ? 0 : 1;
    }

    private static int Usage()
    {
        Console.Error.WriteLine("usage: tsqlcheck CORPUS [--objects FILE]");
        return 2;
    }
}

internal static class Corpus
{
    public const string Marker = "--@ ";

    public static List<Statement> Read(string[] lines)
    {
        var result = new List<Statement>();
        string? origin = null;
        var text = new StringBuilder();
        void Flush()
        {
            if (origin == null)
                return;
            if (text.ToString().Trim().Length == 0)
                throw new FormatException($"record '{origin}' has no statement");
            result.Add(new Statement(origin, text.ToString()));
            text.Clear();
        }
        for (int i = 0; i < lines.Length; ++i) {
            if (lines[i].StartsWith(Marker)) {
                Flush();
                origin = lines[i][Marker.Length..].Trim();
            } else if (origin == null) {
                if (lines[i].Trim().Length > 0)
                    throw new FormatException($"line {i + 1} is outside any record");
            } else {
                text.Append(lines[i]).Append('\n');
            }
        }
        Flush();
        return result;
    }
}

internal static class Checker
{
    public static IEnumerable<string> Check(string sql, HashSet<string> known)
    {
        var parser = new TSql130Parser(true);
        TSqlFragment tree;
        IList<ParseError> errors;
        using (var reader = new StringReader(Markers.ToVariables(sql)))
            tree = parser.Parse(reader, out errors);
        if (errors.Count > 0)
            return errors.Select(e => $"line {e.Line}, column {e.Column}: {e.Message}").ToList();
        var calls = new CallCollector();
        tree.Accept(calls);
        return calls.Names.Where(n => !known.Contains(n.Name))
            .Select(n => $"line {n.Line}: '{n.Name}' is not a SQL Server 2016 function nor one of the database's")
            .ToList();
    }
}

internal sealed class CallCollector : TSqlFragmentVisitor
{
    public List<(string Name, int Line)> Names { get; } = new();

    public override void ExplicitVisit(FunctionCall node)
    {
        // A schema-qualified call is one of the database's own functions: checked by name alone.
        Names.Add((node.FunctionName.Value, node.StartLine));
        base.ExplicitVisit(node);
    }

    public override void ExplicitVisit(SchemaObjectFunctionTableReference node)
    {
        Names.Add((node.SchemaObject.BaseIdentifier.Value, node.StartLine));
        base.ExplicitVisit(node);
    }
}

// Turns positional "?" markers into T-SQL variables, leaving strings, quoted names and comments alone.
internal static class Markers
{
    public static string ToVariables(string sql)
    {
        var output = new StringBuilder(sql.Length + 16);
        int count = 0;
        for (int i = 0; i < sql.Length; ++i) {
            char c = sql[i];
            char next = i + 1 < sql.Length ? sql[i + 1] : '\0';
            if (c == '\'' || c == '"' || c == '[') {
                char close = c == '[' ? ']' : c;
                int end = i + 1;
                while (end < sql.Length) {
                    if (sql[end] == close) {
                        if (end + 1 < sql.Length && sql[end + 1] == close) {
                            end += 2;
                            continue;
                        }
                        break;
                    }
                    ++end;
                }
                end = Math.Min(end, sql.Length - 1);
                output.Append(sql, i, end - i + 1);
                i = end;
            } else if (c == '-' && next == '-') {
                int end = sql.IndexOf('\n', i);
                end = end < 0 ? sql.Length - 1 : end;
                output.Append(sql, i, end - i + 1);
                i = end;
            } else if (c == '/' && next == '*') {
                int end = sql.IndexOf("*/", i + 2, StringComparison.Ordinal);
                end = end < 0 ? sql.Length - 1 : end + 1;
                output.Append(sql, i, end - i + 1);
                i = end;
            } else if (c == '?') {
                output.Append("@p").Append(++count);
            } else {
                output.Append(c);
            }
        }
        return output.ToString();
    }
}
